#include "app/ParticleParameters.h"

#include "data/XmlFile.h"
#include "world/FiniteVector.h"

// OgreParticleSystemManager.h needs the definitions OgreParticleSystem.h brings in.
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgreStringConverter.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

// The largest number a particle object takes that scales no place, size or
// speed (a colour, an angle, a turn's speed): its square, its product with
// another such number, and the sum of three such squares (a vector's length)
// all still fit a float.
constexpr double largestMagnitude = 1e18;

// What multiplies a place, size, speed or force of a script in play: a
// level's particle scale (at most largestDataScale) for places, speeds and
// sizes, a particle's life for speeds and, squared, for forces, and the
// engine's up to 65,536 affectors of a system, each adding its force or its
// growth. Held to largestDataReach and lives to longestLife, a particle
// reaches at most 1e6 x (1e4 + 1e4 x 1e3 + 65536 x 1e3^2), under 1e17 units
// a side; an emitted emitter starts its particles from such a place, twice
// that. A box's corners and the length of a vector between them then stay
// far below a float's largest number, where the engine's bounding box
// asserts on corners that overflowed.
constexpr double largestReach = largestDataReach;
constexpr double longestLife = 1000;

// The shortest fixed step of a system that steps its particles at fixed
// intervals: Ogre takes as many steps a frame as fit, one after the other.
constexpr double shortestStep = 0.001;

// The numbers a parameter takes. A value above `highest` is held there when
// `isHeldAtHighest`, and left out otherwise.
struct NumberRule {
    double lowest;
    double highest;
    bool isOpen = false; // the two ends themselves are out
    bool isHeldAtHighest = false;
    double leastAboveZero = 0; // a positive value below it is out
    bool isUnitLength = false;  // the words, a vector, have a length of 1
    bool isCount = false;       // the engine reads a whole number (see countOf)
};

const NumberRule anyNumber{-largestMagnitude, largestMagnitude};
const NumberRule notNegative{0, largestMagnitude};
// Places, sizes, speeds, forces and growth rates.
const NumberRule anyReach{-largestReach, largestReach};
const NumberRule reachNotNegative{0, largestReach};
const NumberRule lifetime{0, longestLife, false, true};
const NumberRule insideUnit{0, 1, true};
// Particles and emitters in a pool, and particles emitted a second, as many
// as the elements of a list of the game's files.
const NumberRule upToListLimit{0, double(maxListElements), false, true};
const NumberRule countUpToListLimit{0, double(maxListElements), false, true, 0, false, true};
const NumberRule stepInterval{0, largestMagnitude, false, false, shortestStep};
// A deflector's bounce multiplies a particle's speed at each bounce, its
// normal (which the engine takes as it comes) the speed across the plane by
// its length squared: a bounce beyond 1 either way or a normal longer than 1
// grows the speed at every bounce, without end. A normal's six-digit copy
// may come out a little longer; shorter only slows particles.
const NumberRule bounceFactor{-1, 1};
const NumberRule planeNormal{-1, 1, false, false, 0, true};
constexpr double longestUnitLength = 1 + 1e-5;
constexpr double shortestUnitLength = 1 - 1e-3;
// Rows and columns of a texture sheet, which the renderer keeps in a byte.
const NumberRule sheetCount{0, 255};

// Every numeric parameter of Ogre's particle system and its billboard
// renderer, of its emitter types and its affector types, and of the
// program's own affector types. Times to live, durations, delays, particle
// sizes and the size lists of a scale interpolation are not negative; ring
// and hollow inner sizes are parts of the outer size strictly between 0 and
// 1; places, sizes, speeds and forces keep within their reach, and a longer
// life is held at the longest.
const std::map<std::string, const NumberRule*>& rules()
{
    static const std::map<std::string, const NumberRule*> table = {
        // The system and its renderer.
        {"quota", &countUpToListLimit},
        {"emit_emitter_quota", &countUpToListLimit},
        {"particle_width", &reachNotNegative},
        {"particle_height", &reachNotNegative},
        {"iteration_interval", &stepInterval},
        {"nonvisible_update_timeout", &notNegative},
        {"common_direction", &anyNumber},
        {"common_up_vector", &anyNumber},
        {"texture_sheet_size", &sheetCount},
        // Every emitter.
        {"angle", &anyNumber},
        {"colour", &anyNumber},
        {"colour_range_start", &anyNumber},
        {"colour_range_end", &anyNumber},
        {"direction", &anyNumber},
        {"up", &anyNumber},
        {"direction_position_reference", &anyNumber},
        {"emission_rate", &upToListLimit},
        {"position", &anyReach},
        {"velocity", &anyReach},
        {"velocity_min", &anyReach},
        {"velocity_max", &anyReach},
        {"time_to_live", &lifetime},
        {"time_to_live_min", &lifetime},
        {"time_to_live_max", &lifetime},
        {"duration", &notNegative},
        {"duration_min", &notNegative},
        {"duration_max", &notNegative},
        {"repeat_delay", &notNegative},
        {"repeat_delay_min", &notNegative},
        {"repeat_delay_max", &notNegative},
        // Box, Cylinder, Ellipsoid, HollowEllipsoid and Ring emitters.
        {"width", &anyReach},
        {"height", &anyReach},
        {"depth", &anyReach},
        {"inner_width", &insideUnit},
        {"inner_height", &insideUnit},
        {"inner_depth", &insideUnit},
        // LinearForce, ColourFader and ColourFader2, ColourInterpolator.
        {"force_vector", &anyReach},
        {"red", &anyNumber},
        {"green", &anyNumber},
        {"blue", &anyNumber},
        {"alpha", &anyNumber},
        {"red1", &anyNumber},
        {"green1", &anyNumber},
        {"blue1", &anyNumber},
        {"alpha1", &anyNumber},
        {"red2", &anyNumber},
        {"green2", &anyNumber},
        {"blue2", &anyNumber},
        {"alpha2", &anyNumber},
        {"state_change", &anyNumber},
        {"colour0", &anyNumber},
        {"colour1", &anyNumber},
        {"colour2", &anyNumber},
        {"colour3", &anyNumber},
        {"colour4", &anyNumber},
        {"colour5", &anyNumber},
        {"time0", &anyNumber},
        {"time1", &anyNumber},
        {"time2", &anyNumber},
        {"time3", &anyNumber},
        {"time4", &anyNumber},
        {"time5", &anyNumber},
        // Scaler, Rotator, DirectionRandomiser, DeflectorPlane.
        {"rate", &anyReach},
        {"rotation_speed_range_start", &anyNumber},
        {"rotation_speed_range_end", &anyNumber},
        {"rotation_range_start", &anyNumber},
        {"rotation_range_end", &anyNumber},
        {"randomness", &anyReach},
        {"scope", &anyNumber},
        {"plane_point", &anyReach},
        {"plane_normal", &planeNormal},
        {"bounce", &bounceFactor},
        // The program's own drag and scale interpolation.
        {"intensity", &anyNumber},
        {"values", &reachNotNegative},
    };
    return table;
}

std::string numberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string requirementOf(const NumberRule& rule)
{
    if (rule.isOpen)
        return "above " + numberText(rule.lowest) + " and below " + numberText(rule.highest);
    if (rule.leastAboveZero > 0)
        return "0, or from " + numberText(rule.leastAboveZero) + " to " + numberText(rule.highest);
    if (rule.isUnitLength)
        return "a direction of length 1";
    return "from " + numberText(rule.lowest) + " to " + numberText(rule.highest);
}

// A word as Ogre reads it: a word that does not read counts as 0, as Ogre
// then takes 0 (or a vector of zeros).
float valueOf(const std::string& word)
{
    float value = 0;
    return Ogre::StringConverter::parse(word, value) ? value : 0.0f;
}

// The value as a system made from the template holds it: the engine copies
// a template's emitters and affectors as text, at the converter's six
// digits, so that 0.9999999 arrives as 1.
float copiedValue(float value) { return Ogre::StringConverter::parseReal(Ogre::StringConverter::toString(value)); }

// A count as Ogre reads it: a whole number of any base, cut to 32 bits,
// whatever follows it ignored ("2000000001e-45" is two billion), and copied
// exactly. A word that does not read counts as 0.
double countOf(const std::string& word)
{
    Ogre::uint32 count = 0;
    return Ogre::StringConverter::parse(word, count) ? count : 0;
}

bool isUsable(const NumberRule& rule, double value)
{
    if (!std::isfinite(value))
        return false;
    if (rule.isOpen)
        return value > rule.lowest && value < rule.highest;
    if (value > 0 && value < rule.leastAboveZero)
        return false;
    return value >= rule.lowest && (value <= rule.highest || rule.isHeldAtHighest);
}

// The length of the vector the words give, as a system copied from the
// template holds it.
double copiedLength(const std::vector<std::string>& words)
{
    double squares = 0;
    for (const std::string& word : words)
        squares += std::pow(double(copiedValue(valueOf(word))), 2);
    return std::sqrt(squares);
}

const char* const rendererParameter = "renderer";

// A renderer type Ogre lacks would leave the system without a renderer,
// which the first frame of its particles reads through.
ParticleParameterCheck checkRenderer(const std::vector<std::string>& words)
{
    ParticleParameterCheck check;
    check.requirement = "a renderer type of";
    bool isKnown = false;
    for (auto types = Ogre::ParticleSystemManager::getSingleton().getRendererFactoryIterator(); types.hasMoreElements();) {
        const std::string type = types.peekNextKey();
        types.moveNext();
        check.requirement += " " + type;
        isKnown = isKnown || (words.size() == 1 && words.front() == type);
    }
    if (!isKnown)
        check.outcome = ParticleParameterCheck::Outcome::unusable;
    return check;
}

} // namespace

ParticleParameterCheck checkParticleParameter(const std::string& name, const std::vector<std::string>& words)
{
    if (name == rendererParameter)
        return checkRenderer(words);
    ParticleParameterCheck check;
    const auto found = rules().find(name);
    if (found == rules().end())
        return check;
    const NumberRule& rule = *found->second;
    check.requirement = requirementOf(rule);
    const double length = rule.isUnitLength ? copiedLength(words) : 1;
    if (length < shortestUnitLength || length > longestUnitLength) {
        check.outcome = ParticleParameterCheck::Outcome::unusable;
        return check;
    }
    for (const std::string& word : words) {
        const double value = rule.isCount ? countOf(word) : valueOf(word);
        const double copied = rule.isCount ? value : copiedValue(float(value));
        if (!isUsable(rule, value) || !isUsable(rule, copied)) {
            check.outcome = ParticleParameterCheck::Outcome::unusable;
            return check;
        }
        if (value > rule.highest) {
            check.outcome = ParticleParameterCheck::Outcome::heldAtLimit;
            check.heldValue = numberText(rule.highest);
        }
    }
    return check;
}

bool hasParticleParameterRule(const std::string& name) { return rules().count(name) > 0; }
