/*
 * libsndfile's virtual I/O is wrapped around a SoundData here so any byte source can be decoded.
 * libsndfile drives the callbacks below with the decoder's SoundCursor as user data, and they move
 * its position. open fills the SF_INFO; read, seek and readAll then pull 16-bit frames, mixing
 * files with more than two channels down to mono, and mixToMono makes the mono copy that Sound
 * uses for placed playback.
 */
#include "platform/sound/SoundDecoder.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

SoundCursor& cursorOf(void* user) { return *static_cast<SoundCursor*>(user); }

sf_count_t sourceLength(void* user) { return cursorOf(user).data->size(); }

sf_count_t seekSource(sf_count_t offset, int whence, void* user)
{
    SoundCursor& cursor = cursorOf(user);
    // Positions are clamped to [0, size]: with size 1000, SEEK_CUR +200 from 900 lands at 1000,
    // and a seek before the start lands at 0.
    const sf_count_t base = whence == SEEK_CUR ? cursor.position : whence == SEEK_END ? cursor.data->size() : 0;
    cursor.position = std::clamp<sf_count_t>(base + offset, 0, cursor.data->size());
    return cursor.position;
}

sf_count_t readSource(void* into, sf_count_t count, void* user)
{
    SoundCursor& cursor = cursorOf(user);
    const std::size_t read = cursor.data->readAt(cursor.position, into, static_cast<std::size_t>(count));
    // The cursor advances by the bytes actually read, so a short read at the end leaves it at the
    // source's size.
    cursor.position += static_cast<sf_count_t>(read);
    return static_cast<sf_count_t>(read);
}

// Decoders only read; any write libsndfile attempts writes nothing.
sf_count_t writeNothing(const void*, sf_count_t, void*) { return 0; }

sf_count_t tellSource(void* user) { return cursorOf(user).position; }

SF_VIRTUAL_IO virtualIo = {sourceLength, seekSource, readSource, writeNothing, tellSource};

} // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(std::unique_ptr<SoundData> data)
{
    if (!data)
        return nullptr;
    // The decoder is built on the heap before opening because libsndfile keeps the cursor's
    // address, which stays put inside the heap object when the unique_ptr moves.
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder(std::move(data)));
    decoder->file = sf_open_virtual(&virtualIo, SFM_READ, &decoder->info, &decoder->cursor);
    // Zero channels or a zero rate is rejected; a rate of at least 1 also keeps the division in
    // lengthMilliseconds defined.
    if (!decoder->file || decoder->info.channels < 1 || decoder->info.samplerate < 1)
        return nullptr;
    // Stereo stays stereo; mono and anything above two channels come out as one channel, matching
    // what read delivers.
    decoder->outputChannels = decoder->info.channels == 2 ? 2 : 1;
    return decoder;
}

SoundDecoder::~SoundDecoder()
{
    if (file)
        sf_close(file);
}

unsigned SoundDecoder::lengthMilliseconds() const
{
    // libsndfile reports SF_COUNT_MAX frames for a length it cannot tell (an
    // Ogg file cut short); in milliseconds that would overflow. Such a length,
    // and any the result cannot hold, is unknown.
    constexpr std::int64_t millisecondsPerSecond = 1000;
    if (info.frames < 0 || info.frames > std::numeric_limits<std::int64_t>::max() / millisecondsPerSecond)
        return 0;
    // Example: 44,100 frames at 44,100 Hz give 1000 ms; the frame test above keeps the
    // multiplication from overflowing.
    const std::int64_t milliseconds = info.frames * millisecondsPerSecond / info.samplerate;
    return milliseconds <= std::numeric_limits<unsigned>::max() ? static_cast<unsigned>(milliseconds) : 0;
}

std::size_t SoundDecoder::read(std::int16_t* samples, std::size_t count)
{
    // One or two channels are read straight into the caller's buffer, which must hold count times
    // channels() samples.
    if (info.channels <= 2)
        return static_cast<std::size_t>(sf_readf_short(file, samples, static_cast<sf_count_t>(count)));
    mixBuffer.resize(count * static_cast<std::size_t>(info.channels));
    const auto frames =
        static_cast<std::size_t>(sf_readf_short(file, mixBuffer.data(), static_cast<sf_count_t>(count)));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Channels are summed in an int so several full-scale samples cannot overflow before the
        // average is taken.
        int sum = 0;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += mixBuffer[frame * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(channel)];
        samples[frame] = static_cast<std::int16_t>(sum / info.channels);
    }
    return frames;
}

bool SoundDecoder::rewind() { return seek(0); }

// sf_seek returns the frame it reached, so any other value means the seek failed.
bool SoundDecoder::seek(std::int64_t frame) { return sf_seek(file, frame, SEEK_SET) == frame; }

std::vector<std::int16_t> SoundDecoder::readAll(std::size_t mostFrames)
{
    const std::size_t chunk = 16384;
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    for (;;) {
        // The buffer grows by a chunk of 16,384 frames and each read fills the new tail.
        samples.resize((frames + chunk) * static_cast<std::size_t>(outputChannels));
        const std::size_t read = this->read(samples.data() + frames * static_cast<std::size_t>(outputChannels), chunk);
        frames += read;
        // Example: with mostFrames 20,000 the first chunk gives 16,384 and reading goes on; the
        // second can bring the total to 32,768, so the result may pass the cap by up to one chunk
        // and the caller must check it.
        if (read == 0 || frames > mostFrames)
            break;
    }
    // Trims the unfilled tail of the last chunk.
    samples.resize(frames * static_cast<std::size_t>(outputChannels));
    return samples;
}

std::vector<std::int16_t> mixToMono(const std::vector<std::int16_t>& stereo)
{
    std::vector<std::int16_t> mono(stereo.size() / 2);
    // The int sum avoids int16 overflow; an odd trailing sample is dropped.
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<std::int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2);
    return mono;
}

} // namespace platform
