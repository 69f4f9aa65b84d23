#pragma once
// The level tool's worker processes: each is this program started again with its standard output
// on a pipe, which the parent reads line by line as the workers report.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace brimlo {

struct WorkerProcess {
    pid_t pid = -1;
    int out = -1;
    std::string pending;  // what has been read past the last whole line
    bool open = true;
};

// Starts `args[0]` with `args`; false with `error` when the pipe or the process cannot be made.
bool SpawnWorker(std::vector<std::string> args, WorkerProcess& worker, std::string& error);

// Reads every worker's output until each has closed it, handing each whole line to `onLine`.
void ReadWorkerLines(std::vector<WorkerProcess>& workers, const std::function<void(const WorkerProcess&, const std::string&)>& onLine);

// Waits for every worker; the number that did not exit with 0.
int ReapWorkers(std::vector<WorkerProcess>& workers);

}  // namespace brimlo
