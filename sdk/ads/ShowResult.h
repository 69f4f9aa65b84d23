#pragma once
// Result codes of an ad show, reserved by the ad layer (no flow of the game produces them yet).
namespace sdk {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace sdk
