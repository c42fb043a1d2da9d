// LevelOrder: the play order of the level templates. Level n uses path (n - 1) mod count, so
// the list repeats for ever once the player has passed its last level; level numbers themselves
// never wrap.
//
// Depends on: Template, KelReasourcesManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelOrder : public engine::Component {
public:
    /// Resource paths of the level templates, in play order ("Levels/Meadow_1").
    std::vector<std::string> levelObPathList;
    /// Templates kept for authoring tools; play never reads it.
    std::vector<std::shared_ptr<const engine::Template>> levelObList;

    static void Describe(engine::TypeBuilder<LevelOrder>& t);

    /// The template of `level`, loaded from its path. Null (logged) when the list is empty,
    /// `level` is below 1, or the path loads nothing.
    std::shared_ptr<const engine::Template> GetLevelObj(int level) const;
    /// The list index `level` plays: (level - 1) mod count, with the sign of level - 1.
    static int IndexOf(int level, int count) { return (level - 1) % count; }
};
