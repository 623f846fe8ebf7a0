// The emitted emitters a level's systems share: see EmittedEmitterBudget.h.
#include "core/effects/EmittedEmitterBudget.h"

#include "app/Log.h"
#include "data/XmlFile.h"

#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgreRoot.h>

#include <algorithm>
#include <unordered_map>

namespace {

// The pool size the system makes its emitted emitters to: a protected
// member, reached through a pointer to the member as the derived class
// names it. The engine's own setter never lowers it to 0.
struct EmittedEmitterPoolSize : Ogre::ParticleSystem {
    // Protected access is checked against the class that names the member, so the pointer is
    // formed through the derived struct, yet its type is a member of Ogre::ParticleSystem and
    // applies to any system object.
    static size_t& of(Ogre::ParticleSystem& system) { return system.*(&EmittedEmitterPoolSize::mEmittedEmitterPoolSize); }
};

// True at the first emitter that names an emitted emitter; a system with no emitters, or none
// naming one, stays outside the budget.
bool emitsEmitters(const Ogre::ParticleSystem& system)
{
    for (unsigned short i = 0; i < system.getNumEmitters(); ++i)
        if (!system.getEmitter(i)->getEmittedEmitter().empty())
            return true;
    return false;
}

class BudgetedParticleSystemFactory : public Ogre::ParticleSystemFactory {
public:
    // Only systems recorded at creation give anything back, and erasing the record keeps a later
    // destroy at the same address from subtracting again.
    void destroyInstance(Ogre::MovableObject* object) override
    {
        const auto held = granted.find(object);
        if (held != granted.end()) {
            inUse -= held->second;
            granted.erase(held);
        }
        Ogre::ParticleSystemFactory::destroyInstance(object);
    }

    std::size_t total() const { return inUse; }

protected:
    // The pool size is lowered to what is left before the system plays and makes its pool. inUse
    // only grows by at most maxListElements - inUse, so it never passes maxListElements and the
    // subtraction cannot wrap. With a budget of 10,000, 9,000 in use and 5,000 wanted, 1,000 are
    // given and the shortfall is logged once.
    Ogre::MovableObject* createInstanceImpl(const Ogre::String& name, const Ogre::NameValuePairList* params) override
    {
        Ogre::MovableObject* object = Ogre::ParticleSystemFactory::createInstanceImpl(name, params);
        auto& system = static_cast<Ogre::ParticleSystem&>(*object);
        if (!emitsEmitters(system))
            return object;
        size_t& wanted = EmittedEmitterPoolSize::of(system);
        const std::size_t given = std::min(wanted, maxListElements - inUse);
        if (given < wanted)
            logLineOnce("[ERROR] particle template " + templateNameOf(params) + ": " + std::to_string(wanted)
                        + " emitted emitters past the " + std::to_string(maxListElements)
                        + " the level's systems share, " + std::to_string(given) + " given");
        wanted = given;
        inUse += given;
        // Recorded even when 0 is given, so destroyInstance finds and erases each budgeted system.
        granted[object] = given;
        return object;
    }

private:
    static std::string templateNameOf(const Ogre::NameValuePairList* params)
    {
        const auto found = params ? params->find("templateName") : Ogre::NameValuePairList::const_iterator();
        return params && found != params->end() ? found->second : std::string();
    }

    std::unordered_map<const Ogre::MovableObject*, std::size_t> granted;
    std::size_t inUse = 0;
};

BudgetedParticleSystemFactory budgeted;

} // namespace

// true lets this factory replace the particle system factory already registered under the same
// type.
void installEmittedEmitterBudget() { Ogre::Root::getSingleton().addMovableObjectFactory(&budgeted, true); }

std::size_t emittedEmittersInUse() { return budgeted.total(); }
