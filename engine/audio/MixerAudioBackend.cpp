/*
 * Plays voices through SDL2_mixer, using the voice number directly as the mixer channel number.
 * Start grows the channel pool when needed, halts the channel, takes the clip's converted chunk
 * from a cache and plays it; the other calls act on the channel by its number. A chunk points into
 * the sample buffer stored in the same cache entry, so an entry has to outlive any sound playing
 * from it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kChunkSizeFrames = 1024;  // ~23 ms at 44.1 kHz: low latency, no underruns
}

// A failure after SDL's audio subsystem came up shuts it down again before returning; on success
// the destructor does that.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkSizeFrames) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may open with other values than those asked for, so clips are converted to what
    // the mixer reports here.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, Uint16 format, int channels)
    : deviceFrequency_(frequency), deviceFormat_(format), deviceChannels_(channels) {
    // Mixer channels are for our voices only; none are reserved for anything else.
    allocatedChannels_ = Mix_AllocateChannels(16);
}

// The order matters: channels fall silent first, then the chunks are freed, then clear() drops the
// buffers they pointed into, and the device closes last.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::EnsureChannel(int voice) {
    if (voice < allocatedChannels_) return;
    // At least doubling keeps reallocation rare: with 16 channels, voice 16 asks for max(17, 32) =
    // 32.
    allocatedChannels_ = Mix_AllocateChannels(std::max(voice + 1, allocatedChannels_ * 2));
}

void MixerAudioBackend::FreeChunksOfGoneClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);  // halts any channel still on it
        it = chunks_.erase(it);
    }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.GetInstanceID()); it != chunks_.end()) return it->second.chunk;
    // Chunks of gone clips are swept only here, on a cache miss, so their memory stays until the
    // next new clip is converted.
    FreeChunksOfGoneClips();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.frequency, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0) {
        Debug::LogWarning("Audio: the clip \"" + clip.name +
                          "\" cannot be converted for the device: " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = clip.data.size() * sizeof(float);
    Chunk c;
    c.clip = Ref<AudioClip>(const_cast<AudioClip*>(&clip));
    // SDL converts in place and may need len_mult times the input size on the way, so the buffer
    // starts that large and is cut to the real result afterwards.
    c.samples.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.samples.data(), clip.data.data(), bytes);
    size_t converted = bytes;
    if (cvt.needed) {
        cvt.buf = c.samples.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Debug::LogWarning("Audio: the clip \"" + clip.name +
                              "\" cannot be converted for the device: " + SDL_GetError());
            return nullptr;
        }
        converted = static_cast<size_t>(cvt.len_cvt);
    }
    // The final size must be set before the chunk takes the buffer's address and length.
    c.samples.resize(converted);
    // QuickLoad does not copy: the chunk reads the samples kept beside it.
    c.chunk = Mix_QuickLoad_RAW(c.samples.data(), static_cast<Uint32>(c.samples.size()));
    if (!c.chunk) {
        Debug::LogWarning("Audio: no mixer chunk for the clip \"" + clip.name + "\": " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    // Moving the entry hands over the vector's heap buffer without relocating it, so the chunk's
    // pointer into it stays valid.
    chunks_.emplace(clip.GetInstanceID(), std::move(c));
    return chunk;
}

void MixerAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    EnsureChannel(voice);
    // Halting comes first so that the voice's previous sound ends even when the new clip is empty
    // or cannot be converted.
    Mix_HaltChannel(voice);
    if (clip.data.empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Set before playing, so that the first samples are not heard at the channel's previous
    // volume.
    SetVolume(voice, volume);
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
        Debug::LogWarning("Audio: the clip \"" + clip.name + "\" could not start: " + Mix_GetError());
}

void MixerAudioBackend::Stop(int voice) {
    if (voice < allocatedChannels_) Mix_HaltChannel(voice);
}

void MixerAudioBackend::Pause(int voice) {
    if (voice < allocatedChannels_) Mix_Pause(voice);
}

void MixerAudioBackend::Resume(int voice) {
    if (voice < allocatedChannels_) Mix_Resume(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    EnsureChannel(voice);
    // Maps 0..1 onto the mixer's whole steps up to 128: 0.5 becomes 64, and anything above 1 stays
    // at 128.
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerAudioBackend::ChannelPlaying(int voice) const {
    // SDL2_mixer counts a paused channel as playing, so this stays true during a pause.
    return voice < allocatedChannels_ && Mix_Playing(voice) != 0;
}

// A volume of -1 asks the mixer for the current value without changing it.
int MixerAudioBackend::ChannelVolume(int voice) const { return voice < allocatedChannels_ ? Mix_Volume(voice, -1) : 0; }

}  // namespace engine
