// Leaving a scene of many particle systems at once. Ogre's emitter and
// affector factories each keep one list of the parts they made (a system's
// emitters, its emitted emitters and its affectors), and the
// engine destroys a part by looking it up from that list's front and
// closing the gap: a level of 6,000 waves (47,000 systems) took two seconds
// to leave, four on a busy machine. The teardown takes the parts of every
// system in the scene off those lists in one pass before the level goes;
// the systems still hand their parts to their factories as they are
// destroyed, which then find nothing to delete, and the parts are deleted
// together once no system of the scene is left.
#pragma once

#include <utility>
#include <vector>

namespace Ogre {
class ParticleAffector;
class ParticleAffectorFactory;
class ParticleEmitter;
class ParticleEmitterFactory;
class SceneManager;
} // namespace Ogre

class ParticleTeardown {
public:
    explicit ParticleTeardown(Ogre::SceneManager& scene);
    // Deletes the parts taken off, once the scene holds no particle system.
    // Should a system still be there, every part goes back to its factory's
    // list instead, as the engine keeps them: nothing is deleted twice and
    // no system keeps a part that is gone.
    void finish();
    ~ParticleTeardown() { finish(); }

    ParticleTeardown(const ParticleTeardown&) = delete;
    ParticleTeardown& operator=(const ParticleTeardown&) = delete;

private:
    Ogre::SceneManager& scene;
    std::vector<std::pair<Ogre::ParticleEmitterFactory*, Ogre::ParticleEmitter*>> emitters;
    std::vector<std::pair<Ogre::ParticleAffectorFactory*, Ogre::ParticleAffector*>> affectors;
};
