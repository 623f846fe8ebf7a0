// The nesting scan that guards every XML parse: it must count what rapidxml
// would recurse into, and nothing that only looks like a tag. The private
// copy a parse reads into takes no more memory than the file.
#include "data/XmlNesting.h"

#include "data/XmlFile.h"
#include "support/ResourceGroupScope.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

struct NestingCase {
    const char* text;
    std::size_t depth;
};

const NestingCase nestingCases[] = {
    {"", 0},
    {"plain text", 0},
    {"<a/>", 1},
    {"<a><b/></a><c/>", 2},
    {"<a><b></b><c><d/></c></a>", 3},
    {"<a><b><c>", 3},
    {"</a></b><a/>", 1},
    {"<!-- <a><b><c> --><a/>", 1},
    {"<a><![CDATA[<b><c>]]></a>", 1},
    {"<?xml version=\"1.0\"?><?pi <a><b> ?><a/>", 1},
    {"<!DOCTYPE r [ <!ENTITY e \"<a>\"> <!ELEMENT r ANY> ]><r/>", 1},
    {"<!other > <a/>", 1},
    {"<a x=\"<b><c>\" y='/>'><d/></a>", 2},
    // A quote inside a name opens no value: the tags after it still count.
    {"<a b\"c=\"x\"><d/></a>", 2},
    {"<a=\"x><b/></a>", 2},
    {"<a x=\"never closed <b><c>", 1},
};

TEST(XmlNesting, DepthCountsOnlyWhatTheParserRecursesInto)
{
    for (const NestingCase& nesting : nestingCases)
        EXPECT_EQ(xmlNestingDepth(nesting.text), nesting.depth) << nesting.text;
}

TEST(XmlText, HoldsABufferOfTheFilesSize)
{
    const ResourceGroupScope groups{{"GAMERSC"}};
    const TempFolder folder;
    // A small file, and one over a chunk of the read.
    const std::string texts[] = {"<a>bc</a>", "<a>" + std::string(5 << 20, 'x') + "</a>"};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        folder.write("file" + std::to_string(i) + ".xml", texts[i]);
    ResourceGroupScope::addFolder(folder.path(), "GAMERSC");
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const XmlText xml("file" + std::to_string(i) + ".xml", "GAMERSC");
        EXPECT_EQ(xml.heldBytes(), texts[i].size() + 1) << i;
    }
}

} // namespace
