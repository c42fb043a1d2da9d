// PropArea: the enemies in an area prop's box; see PropArea.h.
#include "props/PropArea.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/content/LayerMask.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

// Gathers the enemies whose colliders overlap an axis-aligned box on the two enemy layers. Each
// collider is traced up through its parents to an Enemy, and one that leads to none is dropped.
// The search through the list so far removes repeats: colliders of A, A and B give A, B.
std::vector<Enemy*> PropArea::EnemiesIn(engine::Vector3 centre, engine::Vector3 halfExtents) {
    std::vector<Enemy*> found;
    const int mask = static_cast<int>(engine::LayerMask::GetMask({"Enemy", "EnemyMaster"}));
    for (engine::Collider* c :
         engine::Physics::OverlapBox(centre, halfExtents, engine::Quaternion::identity(), mask)) {
        Enemy* enemy = c->gameObject().GetComponentInParent<Enemy>();
        if (enemy && std::find(found.begin(), found.end(), enemy) == found.end())
            found.push_back(enemy);
    }
    return found;
}
