// Compositors switched on with the engine's complaints caught.
#include "app/CompositorSwitch.h"

#include "app/Log.h"

#include <OgreCompositor.h>
#include <OgreCompositorChain.h>
#include <OgreCompositorInstance.h>

void switchCompositor(Ogre::CompositorInstance*& compositor, bool on)
{
    if (!compositor)
        return;
    Ogre::CompositorChain* chain = compositor->getChain();
    try {
        compositor->setEnabled(on);
        // The chain is otherwise built at the next frame, outside any catch.
        if (on)
            chain->_compile();
    } catch (const Ogre::Exception& error) {
        const std::string name = compositor->getCompositor()->getName();
        logLine("[ERROR] compositor " + name + " left out: " + error.getDescription());
        chain->removeCompositor(chain->getCompositorPosition(name));
        compositor = nullptr;
    }
}
