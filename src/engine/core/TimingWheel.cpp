#include "engine/core/TimingWheel.h"

#include <algorithm>
#include <bit>

namespace engine {

TimingWheel::TimingWheel(std::size_t pending) {
  chunks_.reserve(pending / kChunkEntries + kLevels);
  chunkNext_.reserve(chunks_.capacity());
  spreadStart_.resize((kSlots << kMaxSpreadBits) + 1);
  hand_.reserve(pending);
  late_.reserve(pending / 4);
  far_.reserve(pending / 16);
  span_.reserve(pending);
}

struct TimingWheel::Earlier {
  bool operator()(const DueEntry& a, const DueEntry& b) const { return earlier(a, b); }
};

// Min-heap on tick: std::*_heap builds max-heaps, so compare reversed.
struct TimingWheel::LaterTick {
  bool operator()(const DueEntry& a, const DueEntry& b) const {
    return tickOf(a.due) > tickOf(b.due);
  }
};

// ---- levels and chunks ----

void TimingWheel::Level::markOccupied(std::size_t index) {
  occupied[index / 64] |= std::uint64_t{1} << (index % 64);
}

void TimingWheel::Level::markEmpty(std::size_t index) {
  occupied[index / 64] &= ~(std::uint64_t{1} << (index % 64));
}

std::size_t TimingWheel::Level::nextOccupied(std::size_t index) const {
  const std::size_t from = index + 1;
  if (from >= kSlots) return kSlots;
  std::size_t word = from / 64;
  std::uint64_t bits = occupied[word] & (~std::uint64_t{0} << (from % 64));
  while (bits == 0) {
    if (++word == kWords) return kSlots;
    bits = occupied[word];
  }
  return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

std::uint32_t TimingWheel::takeChunk() {
  if (freeChunk_ == kNone) {
    chunks_.emplace_back();
    chunkNext_.push_back(kNone);
    return static_cast<std::uint32_t>(chunks_.size() - 1);
  }
  const std::uint32_t chunk = freeChunk_;
  freeChunk_ = chunkNext_[chunk];
  chunkNext_[chunk] = kNone;
  return chunk;
}

void TimingWheel::freeChunksAfter(std::uint32_t chunk) {
  std::uint32_t next = chunkNext_[chunk];
  chunkNext_[chunk] = kNone;
  while (next != kNone) {
    const std::uint32_t after = chunkNext_[next];
    chunkNext_[next] = freeChunk_;
    freeChunk_ = next;
    next = after;
  }
}

void TimingWheel::addChunk(Level& level, std::size_t index) {
  SlotList& list = level.slots[index];
  const std::uint32_t chunk = takeChunk();
  if (list.tail == kNone) {
    list.head = chunk;
    level.markOccupied(index);
  } else {
    chunkNext_[list.tail] = chunk;
  }
  list.tail = chunk;
  list.tailCount = 0;
}

void TimingWheel::prefetchChunk(std::uint32_t chunk) const {
  if (chunk == kNone) return;
  const auto* bytes = reinterpret_cast<const char*>(&chunks_[chunk]);
  for (std::size_t line = 0; line < sizeof(Chunk); line += 64)
    __builtin_prefetch(bytes + line);
}

void TimingWheel::appendToNewChunk(Level& level, std::size_t index, const DueEntry& entry) {
  addChunk(level, index);
  append(level, index, entry);
}

// ---- filing ----

void TimingWheel::placeCoarse(const DueEntry& entry, std::uint64_t tick) {
  const int level = (std::bit_width(tick ^ now_) - 1) / kSlotBits;
  if (level >= kLevels) {
    pushFar(entry);
    return;
  }
  append(levels_[level], indexAt(level, tick), entry);
}

void TimingWheel::refile(const DueEntry& entry) {
  const std::uint64_t tick = tickOf(entry.due);
  if (tick <= now_) {
    appendToHand(entry);
  } else {
    place(entry, tick);
  }
}

void TimingWheel::insertLate(const DueEntry& entry) {
  std::size_t at = late_.size();
  while (at > lateCursor_ && earlier(entry, late_[at - 1]))
    --at;
  late_.insert(late_.begin() + static_cast<std::ptrdiff_t>(at), entry);
  updateQuickEnd();
}

void TimingWheel::pushFar(const DueEntry& entry) {
  far_.push_back(entry);
  std::push_heap(far_.begin(), far_.end(), LaterTick{});
}

void TimingWheel::reheapFar() {
  std::make_heap(far_.begin(), far_.end(), LaterTick{});
}

// ---- the pass ----

void TimingWheel::beginPass(double limit) {
  inPass_ = true;
  limit_ = limit;
  limitTick_ = std::max(tickOf(limit), now_);
  holdHand();
}

void TimingWheel::holdHand() {
  next_ = hand_.data();
  handEnd_ = next_ + hand_.size();
  spanView_ = false;
  updateQuickEnd();
}

bool TimingWheel::popDueMerging(DueEntry& out) {
  for (;;) {
    if (!sorted_) {
      std::sort(next_, handEnd_, Earlier{});  // only hand_ takes entries out of order
      sorted_ = true;
    }
    const bool inHand = next_ < handEnd_;
    const bool inLate = lateCursor_ < late_.size();
    if (inHand || inLate) {
      const bool fromLate = inLate && (!inHand || earlier(late_[lateCursor_], *next_));
      const DueEntry& next = fromLate ? late_[lateCursor_] : *next_;
      // Only the slot of the limit itself can hold entries due after it.
      if (!(next.due <= limit_)) return false;
      out = next;
      if (fromLate) {
        ++lateCursor_;
      } else {
        ++next_;
      }
      --size_;
      updateQuickEnd();
      return true;
    }
    if (now_ >= limitTick_) return false;
    hand_.clear();
    late_.clear();
    lateCursor_ = 0;
    fillHand();
  }
}

void TimingWheel::fillHand() {
  holdHand();  // empty, until advance() fills it or makes it a view of the span
  while (now_ < limitTick_ && !spanView_) {
    const std::size_t from = hand_.size();
    if (!advance()) sortSlotsFrom(from);
  }
  sorted_ = true;
  if (!spanView_) holdHand();
}

void TimingWheel::sortSlotsFrom(std::size_t from) {
  // Each slot comes after the ones before it: sorting each alone keeps the hand in order.
  while (from < hand_.size()) {
    const std::uint64_t tick = tickOf(hand_[from].due);
    std::size_t end = from + 1;
    while (end < hand_.size() && tickOf(hand_[end].due) == tick)
      ++end;
    sortNearlyInOrder(hand_.data() + from, hand_.data() + end);
    from = end;
  }
}

void TimingWheel::sortNearlyInOrder(DueEntry* first, DueEntry* last) {
  // Insertion, while it moves no more than a few places an entry on average.
  const std::ptrdiff_t budget = 4 * (last - first) + 16;
  std::ptrdiff_t moves = 0;
  for (DueEntry* i = first + (first != last); i < last; ++i) {
    if (!earlier(*i, i[-1])) continue;
    const DueEntry entry = *i;
    DueEntry* j = i;
    for (; j > first && earlier(entry, j[-1]); --j)
      *j = j[-1];
    *j = entry;
    moves += i - j;
    if (moves > budget) [[unlikely]] {
      std::sort(first, last, Earlier{});  // far from in order after all
      return;
    }
  }
}

void TimingWheel::endPass() {
  // What is left lies in the limit's own slot, due after the limit.
  if (spanView_) {
    hand_.assign(next_, handEnd_);
  } else {
    hand_.erase(hand_.begin(), hand_.begin() + (next_ - hand_.data()));
  }
  next_ = handEnd_ = quickEnd_ = nullptr;
  spanView_ = false;
  for (std::size_t i = lateCursor_; i < late_.size(); ++i)
    appendToHand(late_[i]);
  late_.clear();
  lateCursor_ = 0;
  inPass_ = false;
}

bool TimingWheel::advance() {
  if (filed_ == 0 && far_.empty()) {
    now_ = limitTick_;  // the common case of a game: everything pending is in the hand
    return true;
  }
  // The span and level 0 hold what is due in now_'s slot of level 1: the span's run up to
  // level 0's next slot comes in one go.
  const std::size_t index = levels_[0].nextOccupied(indexAt(0, now_));
  const bool inSpan = spanCursor_ < span_.size();
  if (index < kSlots || inSpan) {
    const std::uint64_t slot = index < kSlots ? (now_ & ~(kSlots - 1)) | index : kNever;
    // Not past the span's end: the next slot of level 1 begins there.
    const std::uint64_t upTo = std::min({slot, limitTick_, now_ | (kSlots - 1)});
    // The span's run before level 0's next slot needs no merging: it is the hand, read where
    // it lies, behind what the hand holds already (all earlier), moved into the room that
    // the span's taken entries left.
    if (inSpan && hand_.size() <= spanCursor_) {
      const std::uint64_t before = std::min(upTo, slot - 1);
      if (tickOf(span_[spanCursor_].due) <= before) {
        prependToSpan();
        viewSpanUpTo(before);
        now_ = before;
        return true;
      }
    }
    takeSpanUpTo(upTo);
    if (slot <= limitTick_) {
      // The span's run of that slot, if any, ends the hand: it and the slot's list are
      // sorted together.
      std::size_t from = hand_.size();
      while (from > 0 && tickOf(hand_[from - 1].due) == slot)
        --from;
      drain(levels_[0], index, [this](const DueEntry& entry) { hand_.push_back(entry); });
      sortNearlyInOrder(hand_.data() + from, hand_.data() + hand_.size());
    }
    now_ = upTo;
    return true;
  }
  // The finest level with an occupied slot ahead in its span holds the next entries: every
  // finer level is empty up to there.
  for (int level = 1; level < kLevels; ++level) {
    const std::size_t index = levels_[level].nextOccupied(indexAt(level, now_));
    if (index == kSlots) continue;
    const int shift = level * kSlotBits;
    const std::uint64_t span = std::uint64_t{1} << (shift + kSlotBits);
    moveTo((now_ & ~(span - 1)) | (std::uint64_t{index} << shift), level);
    return false;
  }
  if (far_.empty() || tickOf(far_.front().due) == kNever) {
    now_ = limitTick_;
    return true;
  }
  constexpr std::uint64_t kWheelSpan = std::uint64_t{1} << (kLevels * kSlotBits);
  moveTo(tickOf(far_.front().due) & ~(kWheelSpan - 1), kLevels);
  return false;
}

void TimingWheel::moveTo(std::uint64_t start, int level) {
  if (start > limitTick_) {
    // Nothing is due up to the limit: no slot begins on the way, so nothing moves down.
    now_ = limitTick_;
    return;
  }
  now_ = start;
  if (level == kLevels) {
    pullFar();
    level = kLevels - 1;
  }
  // From the coarsest slot that begins here down: each spreads over the finer levels,
  // whose slots beginning here are taken up next.
  for (; level >= 2; --level)
    drain(levels_[level], indexAt(level, now_), [this](const DueEntry& entry) { refile(entry); });
  spreadSpan(indexAt(1, now_));
  takeSpanUpTo(now_);
}

void TimingWheel::spreadSpan(std::size_t index) {
  // Everything of the last span was taken before now_ left it.
  span_.clear();
  spanCursor_ = 0;
  Level& level = levels_[1];
  const SlotList& list = level.slots[index];
  if (list.head == kNone) return;
  std::size_t count = 0;
  for (std::uint32_t chunk = list.head; chunk != kNone; chunk = chunkNext_[chunk])
    count += list.countIn(chunk);
  // A crowded slot goes into buckets finer than the finest slots, about one entry each, so
  // the span comes out nearly in order and the sort has little left to do. (The sort alone
  // makes the order exact: a bucket a rounding puts an entry in costs time, never order.)
  const int bits = std::min(kMaxSpreadBits, static_cast<int>(std::bit_width(count / (2 * kSlots))));
  const double scale = kTicksPerSecond * static_cast<double>(1 << bits);
  const double begins = static_cast<double>(now_ & ~std::uint64_t{kSlots - 1}) / kTicksPerSecond;
  const std::int64_t last = (std::int64_t{kSlots} << bits) - 1;
  const auto bucketOf = [=](const DueEntry& entry) {
    const auto bucket = static_cast<std::int64_t>((entry.due - begins) * scale);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(bucket, 0, last));
  };
  std::uint32_t* const start = spreadStart_.data();
  std::fill(start, start + last + 2, 0);
  for (std::uint32_t chunk = list.head; chunk != kNone; chunk = chunkNext_[chunk]) {
    const DueEntry* const entries = chunks_[chunk].entries.data();
    const std::uint32_t n = list.countIn(chunk);
    prefetchChunk(chunkNext_[chunk]);  // chunks lie anywhere in the pool: fetch ahead
    for (std::uint32_t i = 0; i < n; ++i)
      ++start[bucketOf(entries[i]) + 1];
  }
  for (std::int64_t i = 1; i < last + 2; ++i)
    start[i] += start[i - 1];
  span_.resize(count);
  filed_ += count;  // drain takes them off as it empties the slot
  DueEntry* const spread = span_.data();
  drain(level, index,
        [&](const DueEntry& entry) { storeEntry(spread[start[bucketOf(entry)]++], entry); });
  // A bucket lies within one finest slot, so sorting the whole span keeps them in order.
  sortNearlyInOrder(span_.data(), span_.data() + span_.size());
}

DueEntry* TimingWheel::spanRunEnd(std::uint64_t tick) {
  return std::partition_point(
      span_.data() + spanCursor_, span_.data() + span_.size(),
      [tick](const DueEntry& entry) { return tickOf(entry.due) <= tick; });  // span_ is sorted
}

void TimingWheel::takeSpanUpTo(std::uint64_t tick) {
  DueEntry* const from = span_.data() + spanCursor_;
  DueEntry* const end = spanRunEnd(tick);
  hand_.insert(hand_.end(), from, end);
  spanCursor_ += static_cast<std::size_t>(end - from);
  filed_ -= static_cast<std::size_t>(end - from);
}

void TimingWheel::prependToSpan() {
  spanCursor_ -= hand_.size();
  std::copy(hand_.begin(), hand_.end(), span_.begin() + static_cast<std::ptrdiff_t>(spanCursor_));
  filed_ += hand_.size();  // viewSpanUpTo() takes them off with the run
  hand_.clear();
}

void TimingWheel::viewSpanUpTo(std::uint64_t tick) {
  next_ = span_.data() + spanCursor_;
  handEnd_ = spanRunEnd(tick);
  spanView_ = true;
  const auto count = static_cast<std::size_t>(handEnd_ - next_);
  spanCursor_ += count;
  filed_ -= count;
}

void TimingWheel::pullFar() {
  constexpr std::uint64_t kWheelSpan = std::uint64_t{1} << (kLevels * kSlotBits);
  while (!far_.empty() && tickOf(far_.front().due) < now_ + kWheelSpan) {
    std::pop_heap(far_.begin(), far_.end(), LaterTick{});
    const DueEntry entry = far_.back();
    far_.pop_back();
    refile(entry);
  }
}

}  // namespace engine
