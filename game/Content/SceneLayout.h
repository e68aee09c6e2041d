#pragma once

#include "engine/math/Math.h"

namespace game {

// Where the main scene puts its cameras, lights and backdrops: all of scene.json, so that a
// camera moves without a build. Angles are Euler degrees, colours run from 0 to 1.
struct SceneLayout {
    struct Camera {
        // What shows where nothing is drawn; the room's backdrop has it too.
        engine::Color background;
        float nearClip{0.0f};
        float farClip{0.0f};
        // The cut from one virtual camera to the next.
        float blendSeconds{0.0f};
    };
    // Flat colours far behind everything, carried by the real camera.
    struct Backdrop {
        // Along the camera's view.
        float distance{0.0f};
        // Side of the square, in heights of the largest room.
        float size{0.0f};
    };
    struct Light {
        engine::Vector3 rotation;
        float intensity{0.0f};
        engine::Color ambient;
    };
    // The haze the town's house stands in; its colour is the town's sky.
    struct Fog {
        float start{0.0f};
        float end{0.0f};
    };
    struct Town {
        engine::Color sky;
        // Where the room will be, so the cut from one to the other is a zoom.
        engine::Vector3 housePosition;
        engine::Vector3 lightRotation;
        float houseLightIntensity{0.0f};
        float roomLightIntensity{0.0f};
    };
    struct MetaHouse {
        // From behind the house's camera, so the rooms' insides are lit.
        engine::Vector3 lightRotation;
    };

    Camera camera;
    Backdrop backdrop;
    Light light;
    Fog fog;
    Town town;
    MetaHouse metaHouse;
};

}  // namespace game
