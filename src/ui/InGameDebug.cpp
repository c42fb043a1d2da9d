// InGameDebug: gold mode's log console; see InGameDebug.h.
#include "ui/InGameDebug.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/text/Text.h"

SILK_COMPONENT(InGameDebug);

namespace {
// Long lines are cut so that the console stays a few rows high on a phone.
constexpr size_t kLineChars = 60;
}  // namespace

void InGameDebug::Describe(engine::TypeBuilder<InGameDebug>& t) {
    t.Field("maxLines", &InGameDebug::maxLines);
}

InGameDebug::InGameDebug() = default;
InGameDebug::~InGameDebug() = default;

void InGameDebug::OnEnable() {
    capture_ = std::make_unique<engine::LogCapture>();
    Refresh();
}

void InGameDebug::OnDisable() {
    capture_.reset();
}

void InGameDebug::Update() {
    if (!capture_ || capture_->Entries().empty()) return;
    for (const engine::LogEntry& entry : capture_->Entries()) {
        const char* mark = entry.level == engine::LogLevel::Error     ? "! "
                           : entry.level == engine::LogLevel::Warning ? "? "
                                                                      : "";
        std::string line = mark + entry.tag + ": " + entry.message;
        if (line.size() > kLineChars) {
            // Cut on a character boundary: the log has Chinese lines too.
            size_t cut = kLineChars;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            line = line.substr(0, cut) + "...";
        }
        lines_.push_back(std::move(line));
    }
    // Cleared after every copy, so the capture never grows beyond one frame's lines.
    capture_->Clear();
    while (static_cast<int>(lines_.size()) > std::max(0, maxLines)) lines_.pop_front();
    Refresh();
}

std::string InGameDebug::Shown() const {
    std::string text = "GOLD";
    for (const std::string& line : lines_) text += "\n" + line;
    return text;
}

void InGameDebug::Refresh() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Shown());
}
