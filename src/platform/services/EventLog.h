// EventLog: the JSON-lines record a platform stand-in keeps in the data directory (the
// publisher's notices, ad events, analytics, store review), so a test or a person can read
// what the game told the service.
//
// Each line is written and flushed at once, so a run that dies keeps what it said. The file is
// opened at the first line (the data directory may be chosen after the service exists). A file
// that cannot be written is reported once, with what goes on without it, and opened again at
// the next line; play never stops for it.
//
// Depends on DataDirectory and Log.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

class EventLog {
public:
    /// `tag` is the module's log tag; `defaultName` the file's name in the data directory;
    /// `goesOn` ends the one error line ("ads go on").
    EventLog(std::string tag, std::string defaultName, std::string goesOn);

    /// Writes to `file` from the next line on: empty means the default name; a relative path
    /// is inside the data directory. A failure is reported again for the new file.
    void SetFile(std::filesystem::path file);
    /// The file the next line goes to.
    std::filesystem::path file() const;

    /// Appends `line` and a line end, flushed.
    void Append(const std::string& line);

    /// Seconds rounded to the millisecond: the time stamp of a line.
    static double Stamp(double seconds);

private:
    std::string tag_, defaultName_, goesOn_;
    std::filesystem::path configured_;
    std::unique_ptr<std::ofstream> out_;
    std::filesystem::path openFile_;
    bool failureReported_ = false;
};

}  // namespace engine
