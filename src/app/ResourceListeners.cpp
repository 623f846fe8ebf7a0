/*
 * Connects Ogre's resource loading and script compiling to the program's checks. Each opened
 * stream goes through the Zip member check and then the picture header check. Script nodes lose
 * their inheritance loops and are measured before conversion, and imports are served from what
 * preConversion read.
 */
#include "app/ResourceListeners.h"

#include "app/PictureHeaders.h"
#include "app/ScriptErrorLines.h"
#include "app/ScriptExpansion.h"
#include "app/ScriptTranslatorGuard.h"
#include "app/ZipMembers.h"

#include <OgreScriptCompiler.h>

#include <string>

Ogre::DataStreamPtr UsePreviousResourceLoadingListener::resourceLoading(const Ogre::String&,
                                                                        const Ogre::String&,
                                                                        Ogre::Resource*)
{
    return Ogre::DataStreamPtr(); // Ogre opens the resource its normal way
}

void UsePreviousResourceLoadingListener::resourceStreamOpened(const Ogre::String& name, const Ogre::String& group,
                                                              Ogre::Resource*, Ogre::DataStreamPtr& stream)
{
    checkZipMember(name, group, stream);
    // Runs after the Zip check and throws the engine's exception on a bad header; a stream that
    // passes is handed on from its start.
    checkPictureHeader(name, stream);
}

bool UsePreviousResourceLoadingListener::resourceCollision(Ogre::Resource*, Ogre::ResourceManager*)
{
    // Answering false keeps the resource that was created first.
    return false;
}

bool MyScriptCompilerListener::handleEvent(Ogre::ScriptCompiler*, Ogre::ScriptCompilerEvent* event, void*)
{
    // Only resource-name events count as handled; a null event does not.
    return event && event->mType == "processResourceName";
}

void MyScriptCompilerListener::preConversion(Ogre::ScriptCompiler* compiler, Ogre::ConcreteNodeListPtr nodes)
{
    imports.readFor(*nodes, compiler->getResourceGroup());
    const std::vector<Ogre::ConcreteNodeList*> imported = imports.lists();
    for (const std::string& fault : dropInheritanceLoops(*nodes, imported))
        logScriptFault(fault);
    // The count comes after the loops are dropped and includes the imported lists.
    if (expandedNodeCount(*nodes, {imported.begin(), imported.end()}) <= maxScriptNodes)
        return;
    nodes->clear();
    logScriptFault("its objects' bases and variables would expand it past " + std::to_string(maxScriptNodes)
                   + " nodes, nothing of it compiled");
}

Ogre::ConcreteNodeListPtr MyScriptCompilerListener::importFile(Ogre::ScriptCompiler* compiler, const Ogre::String& name)
{
    // Hands over the list readFor stored, so preConversion must already have run for this group.
    return imports.take(name, compiler->getResourceGroup());
}

void installResourceListeners()
{
    // These statics live until the program ends, because the managers keep only their addresses.
    static MyScriptCompilerListener compilerListener;
    static UsePreviousResourceLoadingListener loadingListener;
    Ogre::ScriptCompilerManager::getSingleton().setListener(&compilerListener);
    Ogre::ResourceGroupManager::getSingleton().setLoadingListener(&loadingListener);
    installScriptTranslatorGuard();
}
