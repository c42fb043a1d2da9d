// InGameDebug: the small log console of gold mode. While its object is shown, a "GOLD" title
// and the last lines of the debug log are written into the Text on the same object (warnings
// and errors marked), so a tester sees the mode is on and what the game just reported.
//
// Depends on: Log (LogCapture), Text.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class LogCapture;
template <class T>
class TypeBuilder;
}  // namespace engine

class InGameDebug : public engine::Component {
public:
    /// Log lines kept on screen.
    int maxLines = 6;

    static void Describe(engine::TypeBuilder<InGameDebug>& t);

    InGameDebug();
    ~InGameDebug() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The text shown now.
    std::string Shown() const;

private:
    void Refresh();
    std::unique_ptr<engine::LogCapture> capture_;
    std::deque<std::string> lines_;
};
