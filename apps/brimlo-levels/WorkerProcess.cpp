/*
 * Starts child processes and gathers what they print. SpawnWorker puts each child's standard
 * output on a pipe, ReadWorkerLines polls the pipes together and hands on whole lines, and
 * ReapWorkers collects the exit codes. Reap after reading: a child blocked on a full pipe would
 * not exit, and waitpid would wait with it.
 */
#include "WorkerProcess.h"

#include <fmt/format.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace brimlo {

bool SpawnWorker(std::vector<std::string> args, WorkerProcess& worker, std::string& error) {
    if (args.empty()) {
        error = "a worker needs a program";
        return false;
    }
    // The pointers lead into args, a by-value copy that outlives the spawn call; the array must
    // end with a null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        error = fmt::format("cannot make a pipe: {}", std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    posix_spawn_file_actions_addclose(&actions, pipefd[1]);
    const int rc = posix_spawn(&worker.pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read end would not report end of file once the
    // child exits.
    close(pipefd[1]);
    // posix_spawn returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) {
        close(pipefd[0]);
        error = fmt::format("cannot start the worker {}: {}", args[0], std::strerror(rc));
        return false;
    }
    worker.out = pipefd[0];
    return true;
}

void ReadWorkerLines(std::vector<WorkerProcess>& workers, const std::function<void(const WorkerProcess&, const std::string&)>& onLine) {
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<WorkerProcess*> owners;
        for (WorkerProcess& w : workers)
            if (w.open) {
                fds.push_back({w.out, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) return;
        // After a signal revents is still 0 everywhere, so the round reads nothing and polls
        // again.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            WorkerProcess& w = *owners[i];
            char buffer[65536];
            const ssize_t n = read(w.out, buffer, sizeof buffer);
            if (n <= 0) {
                w.open = false;
                close(w.out);
                continue;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            // One read may bring several lines or part of one: two whole lines and a piece make
            // two calls, and the piece waits in pending.
            for (std::size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                const std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                onLine(w, line);
            }
        }
    }
}

int ReapWorkers(std::vector<WorkerProcess>& workers) {
    int failed = 0;
    for (WorkerProcess& w : workers) {
        int status = 0;
        if (w.pid < 0 || waitpid(w.pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed;
}

}  // namespace brimlo
