// Bullet: its flight and its end.
#include "game/combat/Bullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

// Stamps the real time on the first run; each update then either destroys the bullet, once two
// seconds have passed, or moves it forward by scaled time.
void Bullet::onFirstRun() {
    startTime = static_cast<float>(time().realTime);
}

void Bullet::onUpdate() {
    if (time().realTime - startTime >= 2) {
        world().destroy(object());
        return;
    }
    object().translate(engine::Vec3::forward() * (0.8f * time().deltaTime));
}

void Bullet::describe(engine::TypeBuilder<Bullet>& b) {
    b.privateField("startTime", &Bullet::startTime);
}
