#pragma once

#include <filesystem>

// `nook save show [--data-dir DIR]`: prints every saved value of DIR/save.bin, one "Name: value"
// per line, to stdout. Never changes the file, never waits on one that is not a regular file,
// and reads no more than a record can hold. Returns 1 when there is no save file, 2 when it
// cannot be read or is not a valid save (the reason goes to stderr), else 0. Then each save the
// game kept aside because it could not use it ("save.bin.bad", "save.bin.bad.2", ...) gets a line
// "KeptSave: <path> (level N, M coins)", or says that it cannot be read or decoded.
[[nodiscard]] int RunSaveShow(const std::filesystem::path& dataDir);

// `nook save reset [--data-dir DIR]`: replaces DIR/save.bin with a new save (creating DIR if
// needed) and prints its path; a save that cannot be read is kept aside first, as the game keeps
// one. Returns 1, with the reason on stderr, when it cannot be written or a game is running on
// DIR, else 0.
[[nodiscard]] int RunSaveReset(const std::filesystem::path& dataDir);
