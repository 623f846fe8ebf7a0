/*
 * Sound's three kinds are built here: samples decoded whole into OpenAL buffers (loadSamples), a
 * stream reopened through a stored opener on each play (makeStream, openStream), and a bank whose
 * sub-sounds are built lazily into subSounds on their first getSubSound. The system creates a
 * sound and then calls one of makeBank, makeStream or loadSamples on it. Sub-sounds take the
 * parent's mode and reach their bytes through the parent's BankFile, which the parent owns for as
 * long as they live. withModeFlags merges mode changes while keeping the stream bit fixed.
 */
#include "platform/sound/Sound.h"

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/sound/SoundStream.h"
#include "platform/sound/SoundSystem.h"

namespace platform {

namespace {

// Bit groups that withModeFlags replaces as a unit.
const unsigned loopFlags = soundLoopOff | soundLoopNormal;
const unsigned placementFlags = sound3DHeadRelative | sound3DInverseRolloff;

// Any channel count other than 2 is uploaded as mono, and the size is passed in bytes, not
// samples.
ALuint makeBuffer(const std::vector<std::int16_t>& samples, int channels, int rate)
{
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), rate);
    return buffer;
}

} // namespace

unsigned withModeFlags(unsigned current, unsigned requested)
{
    // The stream bit is taken from the current mode and put back at the end, so no request can
    // turn a decoded sound into a stream or back.
    const unsigned stream = current & soundStream;
    if (requested == soundDefault)
        return stream;
    unsigned mode = current;
    // Example: current soundStream|soundLoopNormal with request soundLoopOff gives
    // soundStream|soundLoopOff; a request carrying both loop bits ends up looping normally.
    if (requested & loopFlags)
        mode = (mode & ~loopFlags) | ((requested & soundLoopNormal) ? soundLoopNormal : soundLoopOff);
    // Placement bits in the request replace both placement bits, so asking for
    // sound3DInverseRolloff alone clears an earlier sound3DHeadRelative.
    if (requested & placementFlags)
        mode = (mode & ~placementFlags) | (requested & placementFlags);
    return (mode & ~soundStream) | stream;
}

bool isLooping(unsigned mode) { return (mode & soundLoopNormal) != 0; }

// Head-relative wins: a sound with both bits plays at the listener.
bool isPlaced(unsigned mode) { return (mode & sound3DInverseRolloff) && !(mode & sound3DHeadRelative); }

Sound::Sound(SoundSystem& system, std::string name, unsigned mode, Sound* parent)
    : system(system), name(std::move(name)), mode(mode), parent(parent)
{
}

Sound::~Sound()
{
    // Sub-sounds are destroyed before this sound's own buffers are deleted.
    subSounds.clear();
    if (buffer)
        alDeleteBuffers(1, &buffer);
    if (monoBuffer)
        alDeleteBuffers(1, &monoBuffer);
}

void Sound::setMode(unsigned newMode) { mode = withModeFlags(mode, newMode); }

unsigned Sound::getLength()
{
    // The length is probed once with a throwaway decoder; a stream that fails to open is still
    // marked known, so later calls return 0 without retrying.
    if (!lengthKnown && openData) {
        if (std::unique_ptr<SoundDecoder> decoder = SoundDecoder::open(openData()))
            lengthMs = decoder->lengthMilliseconds();
        lengthKnown = true;
    }
    return lengthMs;
}

int Sound::getNumSubSounds() const { return bank ? static_cast<int>(bank->entries().size()) : 0; }

Sound* Sound::getSubSound(int index)
{
    if (index < 0 || index >= getNumSubSounds())
        return nullptr;
    // makeBank made one slot per entry; an empty slot is built on first request and cached, while
    // a failed decode leaves it empty so the next call tries again.
    std::unique_ptr<Sound>& slot = subSounds[static_cast<std::size_t>(index)];
    if (!slot) {
        const BankFile* source = bank.get();
        const auto entry = static_cast<std::size_t>(index);
        auto sound = std::make_unique<Sound>(system, source->entries()[entry].name, mode, this);
        // A streaming bank makes streaming sub-sounds whose opener captures the BankFile pointer
        // and entry index; the pointer stays valid because the parent owns both the bank and this
        // sub-sound. Otherwise the entry is decoded now, without buffers when muted.
        if (mode & soundStream)
            sound->makeStream([source, entry] { return source->openEntry(entry); });
        else if (!sound->loadSamples(SoundDecoder::open(source->openEntry(entry)), !system.isMuted()))
            return nullptr;
        slot = std::move(sound);
    }
    return slot.get();
}

int Sound::findSubSound(const std::string& subSoundName) const
{
    if (!bank)
        return -1;
    const std::vector<BankEntry>& entries = bank->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == subSoundName)
            return static_cast<int>(i);
    return -1;
}

void Sound::set3DMinMaxDistance(float min, float max)
{
    minDistance = min;
    maxDistance = max;
}

void Sound::release()
{
    // Sub-sounds are ignored here: they are freed with their bank.
    if (!parent)
        system.destroySound(this);
}

bool Sound::loadSamples(std::unique_ptr<SoundDecoder> decoder, bool makeBuffers)
{
    // Cleared first so an earlier refusal is not reported for this load.
    system.refuse({});
    if (!decoder)
        return false;
    lengthMs = decoder->lengthMilliseconds();
    lengthKnown = true;
    if (!makeBuffers)
        return true;
    // A length the file tells is believed before anything is decoded; one it
    // hides is found as the samples come.
    const std::size_t mostFrames = mostEffectSamples / static_cast<std::size_t>(decoder->channels());
    // Example for stereo: mostFrames is 57,600,000 / 2 = 28,800,000, and a file that says it has
    // more is refused without decoding. When the length is unknown, readAll stops within one chunk
    // past mostFrames and the size test below catches the excess.
    const bool toldTooLong = lengthMs > 0 && static_cast<std::uint64_t>(decoder->frames()) > mostFrames;
    const std::vector<std::int16_t> samples = toldTooLong ? std::vector<std::int16_t>() : decoder->readAll(mostFrames);
    if (toldTooLong || samples.size() > mostEffectSamples) {
        system.refuse("it decodes to over " + std::to_string(mostEffectSamples) + " samples, "
                      + std::to_string(mostEffectMinutes) + " minutes of 48 kHz stereo");
        return false;
    }
    buffer = makeBuffer(samples, decoder->channels(), decoder->sampleRate());
    // Only mono buffers are placed by the mixer.
    if (decoder->channels() == 2)
        monoBuffer = makeBuffer(mixToMono(samples), 1, decoder->sampleRate());
    return true;
}

void Sound::makeStream(DataOpener opener, const SoundDecoder* opened)
{
    openData = std::move(opener);
    if (opened) {
        lengthMs = opened->lengthMilliseconds();
        lengthKnown = true;
    }
}

void Sound::makeBank(std::unique_ptr<BankFile> opened)
{
    bank = std::move(opened);
    // One empty slot per entry, filled by getSubSound.
    subSounds.resize(bank->entries().size());
}

std::unique_ptr<SoundStream> Sound::openStream()
{
    // Each call opens a new decoder from the opener, so every play starts at the first frame of
    // fresh data.
    std::unique_ptr<SoundDecoder> decoder = openData ? SoundDecoder::open(openData()) : nullptr;
    if (!decoder)
        return nullptr;
    if (!lengthKnown) {
        lengthMs = decoder->lengthMilliseconds();
        lengthKnown = true;
    }
    return std::make_unique<SoundStream>(std::move(decoder));
}

} // namespace platform
