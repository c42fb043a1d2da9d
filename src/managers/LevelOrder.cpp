// LevelOrder: the level-to-template mapping; see LevelOrder.h.
#include "managers/LevelOrder.h"

#include <string>

#include "managers/KelReasourcesManager.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"

// Turns a level number into the template to build: the number picks one path from the list, and
// the resource cache loads it. An empty list or a negative index is logged and gives null.
SILK_COMPONENT(LevelOrder);

void LevelOrder::Describe(engine::TypeBuilder<LevelOrder>& t) {
    t.Field("levelObPathList", &LevelOrder::levelObPathList)
        .Field("levelObList", &LevelOrder::levelObList);
}

std::shared_ptr<const engine::Template> LevelOrder::GetLevelObj(int level) const {
    const int count = static_cast<int>(levelObPathList.size());
    // Checked first because IndexOf divides by the count.
    if (count == 0) {
        engine::Log::Error("LevelOrder", "'" + name() + "' lists no level template");
        return nullptr;
    }
    // With three paths, level 3 gives index 2 and level 4 wraps to 0; level 0 gives -1.
    const int index = IndexOf(level, count);
    if (index < 0) {
        engine::Log::Error("LevelOrder", "no template for level " + std::to_string(level));
        return nullptr;
    }
    // A path that loads nothing is logged by the resource cache.
    return KelReasourcesManager::Load<engine::Template>(
        levelObPathList[static_cast<size_t>(index)]);
}
