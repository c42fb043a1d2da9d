// Runs the routines of one scene. The scene calls RunFrame after Update and RunFixedStep after
// FixedUpdate; components start and stop routines through their own StartRoutine/StopRoutine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait and keeps it if it has not finished. `ownerName`
    /// is used in the log line when the routine throws.
    RoutineHandle Start(ObjectId owner, Routine routine, std::string ownerName);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    /// Live routines (finished and stopped ones are gone).
    size_t Count() const;

    void RunFrame();
    void RunFixedStep();

private:
    enum class Phase { Frame, Fixed };
    struct Entry {
        unsigned long long id;
        ObjectId owner;
        Routine::Handle handle;
        std::string ownerName;
        bool running = false;
        bool stopped = false;
    };
    void Run(Phase phase);
    /// Resumes `h` if its wait is over; true when it has finished.
    bool Step(Routine::Handle h, Phase phase);
    void Resume(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    unsigned long long nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
