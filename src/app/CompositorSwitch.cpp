// Compositors switched on and off with the engine's complaints caught.
#include "app/CompositorSwitch.h"

#include "app/Log.h"

#include <OgreCompositor.h>
#include <OgreCompositorChain.h>
#include <OgreCompositorInstance.h>

namespace {

// The engine's complaint about building the chain as it stands, or nothing.
// The chain is otherwise built at the next frame, outside any catch.
std::string buildFault(Ogre::CompositorChain& chain)
{
    try {
        chain._compile();
    } catch (const Ogre::Exception& error) {
        return error.getDescription();
    }
    return {};
}

std::string nameOf(Ogre::CompositorInstance& compositor) { return compositor.getCompositor()->getName(); }

// A compositor switched off may leave another without the picture it takes
// from it: the first without which the chain builds is switched off too,
// and named once.
void switchOffWhatCannotBuild(Ogre::CompositorChain& chain, const std::string& fault)
{
    for (Ogre::CompositorInstance* instance : chain.getCompositorInstances()) {
        if (!instance->getEnabled())
            continue;
        instance->setEnabled(false);
        if (buildFault(chain).empty()) {
            logLineOnce("[ERROR] compositor " + nameOf(*instance) + " switched off: " + fault);
            return;
        }
        instance->setEnabled(true);
    }
}

} // namespace

void switchCompositor(Ogre::CompositorInstance*& compositor, bool on)
{
    if (!compositor)
        return;
    Ogre::CompositorChain& chain = *compositor->getChain();
    std::string fault;
    try {
        compositor->setEnabled(on);
    } catch (const Ogre::Exception& error) {
        fault = error.getDescription();
    }
    if (fault.empty())
        fault = buildFault(chain);
    if (fault.empty())
        return;
    if (!on) {
        switchOffWhatCannotBuild(chain, fault);
        return;
    }
    logLine("[ERROR] compositor " + nameOf(*compositor) + " left out: " + fault);
    chain.removeCompositor(chain.getCompositorPosition(nameOf(*compositor)));
    compositor = nullptr;
}
