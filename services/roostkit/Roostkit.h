#pragma once
// The maker's services facade, in its local form: it accepts the game's progression
// and design events and appends them as JSON lines to a file in the data directory. It
// reports ready once that file is open.
#include "foundation/lifecycle/Singleton.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace Kestrelworks::Roostkit {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class Roostkit : public Kestrelworks::Internal::Utilities::Singleton<Roostkit> {
public:
    ~Roostkit() override;

    /// Where the events go; set by the app before the boot scene loads.
    static void EventsFile(std::filesystem::path path) { eventsFile_ = std::move(path); }
    static const std::filesystem::path& EventsFile() { return eventsFile_; }

    /// True once the events file is open (or, when it cannot be opened, once that was
    /// reported: the game must not wait forever for a log file).
    bool IsInitialized() const { return _initialized; }
    void TrackProgressionEvent(ProgressionStatus status, const std::string& progression, int score);
    void TrackDesignEvent(const std::string& eventName, float eventValue);
    /// Events accepted since start (the report counts them).
    int EventCount() const { return _eventCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Append(const std::string& line);

    static inline std::filesystem::path eventsFile_;
    std::FILE* _file = nullptr;
    bool _initialized = false;
    int _eventCount = 0;
};

std::string ToString(ProgressionStatus status);

} // namespace Kestrelworks::Roostkit
