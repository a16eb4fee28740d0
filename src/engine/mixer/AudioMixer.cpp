/*
 * Mixes the game's playing sources and the front end's loops into one output buffer. publish()
 * gives each sound a slot in owners_, writes its voice into a snapshot and passes that through
 * handoff_; on the audio thread, render() fetches the newest snapshot, follow() brings the
 * playheads in line with it and mix() adds each one to the output. owners_ is used only by the
 * publishing side and heads_ only by the audio thread. A voice's slot picks the playhead, and its
 * generation tells whether the slot still holds the same sound.
 */
#include "engine/mixer/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/mixer/ClipSynth.h"

namespace sound {
namespace {

// Front-end loops share the slot table with sources; an odd address is never an object's.
const void* loopKey(std::uint32_t id) {
  // Id 0 gives 1 and id 3 gives 7, so no loop's key is the null that marks a free slot.
  return reinterpret_cast<const void*>((static_cast<std::uintptr_t>(id) << 1) | 1u);
}

}  // namespace

AudioMixer::AudioMixer(const ClipBank& bank, int channels) : bank_(bank), channels_(channels) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("AudioMixer renders 1 or 2 channels, not " +
                                std::to_string(channels));
}

// Finds the slot that holds the key, or takes the first free one, and appends a voice to the
// snapshot being written. Returns nullptr when the slots or the voices run out or the bank lacks
// the clip; the caller then leaves that sound out.
Voice* AudioMixer::claim(const void* key, const engine::AudioClip* clip, std::uint32_t clipId) {
  Owner* owner = nullptr;
  for (Owner& o : owners_) {
    if (o.key == key) {
      owner = &o;
      break;
    }
  }
  if (!owner) {
    for (Owner& o : owners_) {
      if (!o.key) {
        owner = &o;
        break;
      }
    }
    if (!owner) return nullptr;
    owner->key = key;
    owner->clip = nullptr;
    owner->clipId = ClipBank::kNone;
    // A new generation makes follow() start afresh instead of carrying on with the slot's last
    // sound.
    ++owner->generation;
  }
  owner->seen = true;
  if (clip ? owner->clip != clip : owner->clipId != clipId) {
    // Another clip on the same source is another sound: its playhead starts afresh.
    owner->clip = clip;
    // The bank is searched by name only when the clip changes; a clip it lacks is remembered as
    // kNone and not searched for again.
    owner->clipId = clip ? bank_.find(clip->name()) : clipId;
    ++owner->generation;
  }
  VoiceSnapshot& snapshot = handoff_.writeBuffer();
  if (owner->clipId == ClipBank::kNone || owner->clipId >= bank_.size() ||
      snapshot.count == VoiceSnapshot::kMaxVoices) {
    return nullptr;
  }
  Voice& voice = snapshot.voices[snapshot.count++];
  voice.slot = static_cast<std::uint32_t>(owner - owners_.data());
  voice.generation = owner->generation;
  voice.clip = owner->clipId;
  return &voice;
}

void AudioMixer::publish(const engine::AudioSystem& audio, std::span<const FrontEndLoop> loops) {
  for (Owner& owner : owners_)
    owner.seen = false;
  handoff_.writeBuffer().count = 0;
  const float listener = audio.outputVolume();
  for (const engine::AudioSource* source : audio.sources()) {
    if (!source->clip() || !source->isPlaying()) continue;
    Voice* voice = claim(source, source->clip(), ClipBank::kNone);
    if (!voice) continue;
    voice->frame = std::llround(source->playbackTime() * ClipSynth::kSampleRate);
    voice->gain = source->effectiveVolume();
    voice->rate = 1.0f;
    voice->loop = source->loop();
    voice->followsGame = true;
  }
  for (const FrontEndLoop& loop : loops) {
    Voice* voice = claim(loopKey(loop.id), nullptr, loop.clip);
    if (!voice) continue;
    voice->frame = 0;
    voice->gain = std::clamp(loop.gain, 0.0f, 1.0f) * listener;
    // The floor keeps the playhead moving forward; a negative rate would run it off the front of
    // the samples.
    voice->rate = std::max(loop.rate, 0.01f);
    voice->loop = true;
    voice->followsGame = false;
  }
  // Slots are freed only after every claim, so a sound new in this snapshot cannot take the slot
  // of one that just stopped and still has to fade out.
  for (Owner& owner : owners_)
    if (!owner.seen) owner.key = nullptr;
  handoff_.publish();
}

// Audio thread from here on.

void AudioMixer::follow(const VoiceSnapshot& snapshot) {
  for (Playhead& head : heads_)
    head.present = false;
  for (std::uint32_t i = 0; i < snapshot.count; ++i) {
    const Voice& voice = snapshot.voices[i];
    Playhead& head = heads_[voice.slot];
    // A sound the game started moments ago is played from its top, late by a frame rather
    // than with its attack cut off; one that was already going joins where the game is.
    const double wanted = voice.frame < kResyncFrames ? 0.0 : static_cast<double>(voice.frame);
    if (!head.live || head.generation != voice.generation || head.clip != voice.clip) {
      head.generation = voice.generation;
      head.clip = voice.clip;
      head.cursor = voice.followsGame ? wanted : 0.0;
      // A sound played from its top starts at full gain to keep its attack; one joined midway, or
      // a front-end loop, ramps up from 0 to avoid a click.
      head.gain = voice.followsGame && head.cursor == 0.0 ? voice.gain : 0.0f;
      head.live = true;
      head.ended = false;
    } else if (voice.followsGame) {
      const std::int64_t length = bank_.clip(voice.clip).frames;
      std::int64_t drift = voice.frame - static_cast<std::int64_t>(head.cursor);
      if (voice.loop) {
        // Drift in a loop is taken the short way round. With a length of 1000, the game at 10 and
        // the cursor at 990, -980 becomes 20, not a jump back through the loop.
        drift %= length;
        if (drift > length / 2) drift -= length;
        if (drift < -length / 2) drift += length;
      }
      // Smaller drifts are left alone, since moving the cursor breaks the waveform. Clearing ended
      // lets a finished sound play again when the game has moved it back.
      if (drift > kResyncFrames || drift < -kResyncFrames) {
        head.cursor = wanted;
        head.ended = false;
      }
    }
    head.target = voice.gain;
    head.rate = voice.rate;
    head.loop = voice.loop;
    head.present = true;
  }
  for (Playhead& head : heads_)
    if (!head.present) head.target = 0.0f;
}

// Adds one playhead's sound to the buffer and moves its cursor on. The samples may be shorter than
// the clip and then repeat to fill it: with 400 samples for 1000 frames, position 900 reads sample
// 100.
void AudioMixer::mix(Playhead& head, float* out, int frames) {
  const ClipData& clip = bank_.clip(head.clip);
  const float* data = clip.samples.data();
  const auto period = static_cast<std::int64_t>(clip.samples.size());
  const std::int64_t length = clip.frames;
  const int channels = channels_;
  const float target = head.target;
  float gain = head.gain;
  const float step = (target - gain) / kRampFrames;
  int ramp = gain != target ? kRampFrames : 0;

  // At normal speed on a whole frame, samples are used as they are; any other rate or a fractional
  // cursor needs the interpolation below.
  if (head.rate == 1.0f && head.cursor == std::floor(head.cursor)) {
    auto position = static_cast<std::int64_t>(head.cursor);
    int i = 0;
    while (i < frames) {
      if (position >= length) {
        if (!head.loop) {
          head.ended = true;
          break;
        }
        position %= length;
      }
      const std::int64_t at = period == length ? position : position % period;
      // A run stops at the end of the buffer, the clip or the stored samples, whichever is
      // nearest, so the inner loops need no wrap checks. With 512 frames to fill, 100 left in the
      // clip and 300 in the samples, it is 100.
      const int run = static_cast<int>(
          std::min<std::int64_t>(frames - i, std::min(length - position, period - at)));
      const float* src = data + at;
      float* dst = out + static_cast<std::ptrdiff_t>(i) * channels;
      int k = 0;
      for (; k < run && ramp; ++k) {
        gain += step;
        // Setting the target exactly removes rounding left by the steps; render() compares the
        // gain with 0 to let a sound go.
        if (--ramp == 0) gain = target;
        const float s = src[k] * gain;
        for (int c = 0; c < channels; ++c)
          dst[k * channels + c] += s;
      }
      // Steady gain: plain loops the compiler can vectorise.
      const float g = gain;
      if (channels == 2) {
        for (; k < run; ++k) {
          const float s = src[k] * g;
          dst[2 * k] += s;
          dst[2 * k + 1] += s;
        }
      } else {
        for (; k < run; ++k)
          dst[k] += src[k] * g;
      }
      i += run;
      position += run;
    }
    head.cursor = static_cast<double>(position);
  } else {
    double cursor = head.cursor;
    const double rate = head.rate;
    for (int i = 0; i < frames; ++i) {
      if (cursor >= static_cast<double>(length)) {
        if (!head.loop) {
          head.ended = true;
          break;
        }
        // fmod keeps the fraction, so a loop at another rate wraps without a jolt: 1000.5 in a
        // length of 1000 becomes 0.5.
        cursor = std::fmod(cursor, static_cast<double>(length));
      }
      const auto index = static_cast<std::int64_t>(cursor);
      std::int64_t next = index + 1;
      // The last frame blends into the first when looping, and into itself otherwise.
      if (next >= length) next = head.loop ? 0 : index;
      const float a = data[index % period];
      const float b = data[next % period];
      const auto fraction = static_cast<float>(cursor - static_cast<double>(index));
      if (ramp) {
        gain += step;
        if (--ramp == 0) gain = target;
      }
      const float s = (a + (b - a) * fraction) * gain;
      for (int c = 0; c < channels; ++c)
        out[i * channels + c] += s;
      cursor += rate;
    }
    head.cursor = cursor;
  }
  // A ramp cut short by the end of the buffer leaves its gain here, and the next call ramps on
  // from it.
  head.gain = ramp ? gain : target;
}

void AudioMixer::render(float* out, int frames) {
  // Without a new snapshot the playheads simply run on from where they are.
  if (handoff_.fetch()) follow(handoff_.readBuffer());
  const std::size_t samples =
      static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
  std::fill(out, out + samples, 0.0f);
  for (Playhead& head : heads_) {
    // An ended sound that the snapshot still lists stays live; otherwise follow() would take it
    // for a new one and start it again.
    if (!head.live) continue;
    if (!head.ended) mix(head, out, frames);
    // A sound no longer in the game is let go once its fade-out is done.
    if (!head.present && (head.ended || head.gain == 0.0f)) head.live = false;
  }
  // Clamped only once all sounds are summed: two at 0.8 reach 1.6 and come out as 1.
  for (std::size_t i = 0; i < samples; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  rendered_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace sound
