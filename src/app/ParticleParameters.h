// What Ogre's particle systems, their emitters and their affectors need of
// the numbers a particle script gives them. Ogre takes most numbers as they
// come: a negative time to live, a ring's inner size of 0 or a particle size
// that is not a number stops the program on an assertion, when the script is
// read or once particles fly, and a quota without bound takes memory without
// end; a renderer type Ogre lacks leaves a system without a renderer. Each
// numeric parameter of every emitter and affector type has one rule here,
// and one check applies it to a script's value before Ogre sees it.
#pragma once

#include <string>
#include <vector>

struct ParticleParameterCheck {
    enum class Outcome { usable, heldAtLimit, unusable };
    Outcome outcome = Outcome::usable;
    // The value that takes the script's place when it is held at the limit.
    std::string heldValue;
    // What the parameter needs, as the log names it: "from 0 to 1e+18".
    std::string requirement;
};

// The check of a parameter's value, given as the words of the script. A
// parameter without a number in it (a name, a flag), other than the
// renderer, is usable.
ParticleParameterCheck checkParticleParameter(const std::string& name, const std::vector<std::string>& words);

// Whether the parameter holds numbers that the table has a rule for.
bool hasParticleParameterRule(const std::string& name);
