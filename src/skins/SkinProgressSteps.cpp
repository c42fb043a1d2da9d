// SkinProgressSteps: see SkinProgressSteps.h.
#include "skins/SkinProgressSteps.h"

#include <string>

#include "helpers/WidgetSteps.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/text/Text.h"
#include "skins/SkinDataManager.h"

namespace skinprogress {

// Dresses and animates the picture of the skin being collected. GatherNext reads the saved
// progress, asks for the next pass-level skin and hands it to DressPicture, which looks the
// sprites up by the skin's enum name. FillWithPercent then runs the fill and writes the percent
// text as it goes, SnapPercent corrects the text it leaves, and ShowCompletedFrame swaps picture
// and frame.
void DressPicture(SpiderSkinName skin, engine::Image* fill, engine::Image* dimmed,
                  engine::Image* outline, bool lit) {
    SaveManager* save = SaveManager::KelInstance();
    const std::string name = engine::EnumName(skin);
    // The icon fills in its own colours over a dimmed copy of itself.
    if (const auto picture = save->GetSpiderSkinSprite(name)) {
        for (engine::Image* img : {fill, dimmed}) {
            if (!img) continue;
            img->SetSprite(picture);
            img->SetNativeSize();
        }
        // Only the filling picture turns white; the copy keeps its own colour, or the two could
        // not be told apart.
        if (lit && fill) fill->SetColor(engine::Color::white());
    }
    if (const auto line = save->GetSpiderSkinOutLineSprite(name)) {
        if (outline) {
            outline->SetSprite(line);
            outline->SetNativeSize();
            if (lit) outline->SetColor(engine::Color::white());
        }
    }
}

bool GatherNext(int& progress, SpiderSkinName& skin, engine::Image* fill, engine::Image* dimmed,
                engine::Image* outline, bool lit) {
    // Written before the test below, so the caller has the progress even when the answer is false
    // and the picture is left alone.
    progress = SaveKeys::nowGatherSpiderSkinProgress.Read();
    skin = SkinDataManager::KelInstance()->GetOneNoHaveSpiderSkinName(1, GetMethod::PassLevel);
    if (skin == SpiderSkinName::Normal_normal) return false;
    DressPicture(skin, fill, dimmed, outline, lit);
    return true;
}

engine::TweenHandle FillWithPercent(engine::Image& picture, float end, float seconds,
                                    const char* id, std::function<engine::Image*()> fill,
                                    std::function<engine::Text*()> percent) {
    return engine::UITweens::FillAmount(picture, end, seconds)
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnUpdate([fill = std::move(fill), percent = std::move(percent)] {
            // The images are fetched through the callbacks because the tween outlives this call.
            // The cast cuts the fraction off: a fill of 0.699 gives 69.9 and shows "69%", which
            // SnapPercent can then turn into "70%".
            engine::Image* pic = fill();
            engine::Text* t = percent();
            if (pic && t) {
                t->SetText(std::to_string(static_cast<int>(pic->fillAmount() * 100)) + "%");
            }
        });
}

void SnapPercent(engine::Text* percent) {
    if (!percent) return;
    // Compares the whole text, so "79%" or "69 %" stays as it is.
    if (percent->text() == "69%") percent->SetText("70%");
    if (percent->text() == "89%") percent->SetText("90%");
}

void ShowCompletedFrame(engine::Component* frame, engine::Image* fill, engine::Image* dimmed,
                        bool shown) {
    widget::SetActive(frame, shown);
    widget::SetActive(fill, !shown);
    widget::SetActive(dimmed, !shown);
}

}  // namespace skinprogress
