#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

/// One pending wake-up of the scheduler: a routine run or an invocation falling due.
struct DueEntry {
  double due;                // scaled seconds
  std::uint64_t order;       // scheduling order, which breaks ties of due time
  std::uint32_t minFrame;    // the first frame that may run it (low bits of the frame count)
  std::uint32_t slot;        // the scheduler's run or invocation slot
  std::uint32_t generation;  // the slot's generation when scheduled
  bool invocation;
};

/// Copies `from` to `to` field by field. An entry built in registers and only ever copied
/// this way stays in registers (the compiler never gives it an address): it goes straight
/// to where it is stored, with no round trip through the stack.
inline void storeEntry(DueEntry& to, const DueEntry& from) {
  to.due = from.due;
  to.order = from.order;
  to.minFrame = from.minFrame;
  to.slot = from.slot;
  to.generation = from.generation;
  to.invocation = from.invocation;
}
/// A copy of `entry` made field by field (see storeEntry), to hand to code out of line.
inline DueEntry copyOf(const DueEntry& entry) {
  DueEntry copy;
  storeEntry(copy, entry);
  return copy;
}

/// Pending entries by due time, taken out in exact (due, order) order.
///
/// A hierarchical timing wheel: four levels of 256 slots, the finest 1/8192 s wide, so the
/// wheel spans six days; a heap holds what lies further (and waits that never end). An entry
/// goes into the finest level whose span reaches its due time and moves down a level as its
/// time comes closer: at most once per level, each move a plain append. A pass takes the
/// finest slots due by its limit into the hand, each sorted as it comes, so order is exact
/// within a slot; an entry due no later than the last slot taken joins the hand (every
/// earlier slot is empty), so its order among the others stays exact. A slot of level 1
/// comes down to the finest slots in one counting pass into the span, which the hand then
/// takes in runs of slots. Slots are lists of
/// fixed-size chunks from one pool: no heap allocation once the pool has grown to what is
/// pending.
class TimingWheel {
 public:
  /// Room for `pending` entries at once with no heap allocation (more still fit: the
  /// lists grow).
  explicit TimingWheel(std::size_t pending = 0);

  void push(const DueEntry& entry) {
    ++size_;
    const std::uint64_t tick = tickOf(entry.due);
    if (tick > now_) {
      place(entry, tick);
    } else if (!inPass_) {
      appendToHand(entry);  // a routine started between passes, waiting 0
    } else {
      insertLate(copyOf(entry));
    }
  }

  /// Starts taking out what is due by `limit` (a time not earlier than the last pass's).
  void beginPass(double limit);
  /// Takes out the earliest entry due by the pass's limit; false when none is left. What
  /// is pushed during the pass comes out in order with the rest if it is due by the limit.
  bool popDue(DueEntry& out) {
    if (next_ < quickEnd_ && next_->due <= limit_) {
      out = *next_++;
      --size_;
      return true;
    }
    return popDueMerging(out);
  }
  /// The entry `ahead` places after the next one popDue() would look at, if it is in the
  /// hand: lets the caller fetch what it will touch while it works on this one.
  const DueEntry* peek(std::size_t ahead) const {
    return static_cast<std::ptrdiff_t>(ahead) < quickEnd_ - next_ ? next_ + ahead : nullptr;
  }
  void endPass();

  std::size_t size() const { return size_; }

  /// Drops every entry for which `stale(entry)` is true. Not during a pass.
  template <class Stale>
  void eraseIf(Stale&& stale);

 private:
  static constexpr int kLevels = 4;
  static constexpr int kSlotBits = 8;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static constexpr int kWords = kSlots / 64;
  static constexpr std::size_t kChunkEntries = 16;
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  // A crowded slot of level 1 is spread by up to 2^4 buckets per finest slot.
  static constexpr int kMaxSpreadBits = 4;

  /// Leaves a vector's new elements as they are: each is written before it is read.
  template <class T>
  struct Uninitialised : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = Uninitialised<U>;
    };
    template <class U>
    void construct(U* at) noexcept {
      ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
  };

  // Exactly eight cache lines of entries; the links are kept apart, in chunkNext_.
  struct alignas(64) Chunk {
    std::array<DueEntry, kChunkEntries> entries;
  };
  // Every chunk of a list but its tail is full, so the list alone knows what each holds. An
  // empty list counts as full, so that one test tells when an entry needs a new chunk.
  struct SlotList {
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
    std::uint32_t tailCount = kChunkEntries;

    std::uint32_t countIn(std::uint32_t chunk) const {
      return chunk == tail ? tailCount : static_cast<std::uint32_t>(kChunkEntries);
    }
  };
  struct Level {
    std::array<SlotList, kSlots> slots;
    std::array<std::uint64_t, kWords> occupied{};  // a bit per slot holding entries

    void markOccupied(std::size_t index);
    void markEmpty(std::size_t index);
    /// The first occupied slot after `index`, or kSlots.
    std::size_t nextOccupied(std::size_t index) const;
  };

  struct Earlier;
  struct LaterTick;
  static constexpr double kTicksPerSecond = 8192.0;
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  /// The finest slot of a due time; never for NaN, infinity and times beyond any game.
  static std::uint64_t tickOf(double due) {
    const double ticks = due * kTicksPerSecond;
    if (!(ticks < 0x1p62)) return kNever;
    // Through a signed integer, which converts in one instruction: ticks fit in 62 bits.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(ticks > 0.0 ? ticks : 0.0));
  }
  static bool earlier(const DueEntry& a, const DueEntry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  }
  static std::size_t indexAt(int level, std::uint64_t tick) {
    return (tick >> (level * kSlotBits)) & (kSlots - 1);
  }
  /// popDue() past the simple case: sorts the hand, merges in what the pass pushed, and
  /// takes up the next slots when the hand is done.
  bool popDueMerging(DueEntry& out);
  /// Takes every finest slot due by the limit into the hand, each sorted.
  void fillHand();
  /// Spreads level 1's slot `index` (the span now_ has just entered) into span_ in order:
  /// one counting pass, each entry copied once, then a sort that has little left to do.
  void spreadSpan(std::size_t index);
  /// Moves the span's entries up to finest slot `tick` to the hand.
  void takeSpanUpTo(std::uint64_t tick);
  /// The span's entries up to finest slot `tick`, which come next, become the hand where
  /// they lie, with no copy. The hand must be empty.
  void viewSpanUpTo(std::uint64_t tick);
  /// Moves the hand's entries to just before the span's cursor, in the room of entries taken.
  void prependToSpan();
  /// The end of the span's run of entries up to finest slot `tick`.
  DueEntry* spanRunEnd(std::uint64_t tick);
  /// Points the hand at hand_.
  void holdHand();
  /// Lets popDue() take from the hand alone while nothing needs sorting or merging.
  void updateQuickEnd() { quickEnd_ = sorted_ && lateCursor_ == late_.size() ? handEnd_ : next_; }
  /// Sorts hand_ from `from` on, whose entries are already in order of finest slot.
  void sortSlotsFrom(std::size_t from);
  /// Sorts [first, last) by (due, order); quick when it comes nearly in order.
  static void sortNearlyInOrder(DueEntry* first, DueEntry* last);
  /// Files an entry moving down from a coarser slot.
  void refile(const DueEntry& entry);
  /// Keeps what a pass pushes for the hand's time in order of its own, beside the hand.
  void insertLate(const DueEntry& entry);
  // Not while the hand is a view of the span: only as it is filled, and between passes.
  void appendToHand(const DueEntry& entry) {
    if (!hand_.empty() && earlier(entry, hand_.back())) sorted_ = false;
    storeEntry(hand_.emplace_back(), entry);
  }
  /// Files `entry` (due at `tick`, after now_) in the level whose slots tell it apart from now_.
  void place(const DueEntry& entry, std::uint64_t tick) {
    // The two finest levels, where nearly every wait goes, by plain comparisons.
    const std::uint64_t differs = tick ^ now_;
    if (differs < kSlots) {
      append(levels_[0], indexAt(0, tick), entry);
    } else if (differs < kSlots * kSlots) {
      append(levels_[1], indexAt(1, tick), entry);
    } else {
      placeCoarse(copyOf(entry), tick);
    }
  }
  /// place() beyond level 1.
  void placeCoarse(const DueEntry& entry, std::uint64_t tick);
  // Inline, so the entry goes from registers straight to its chunk; calling nothing on the
  // way, so filing saves no registers.
  void append(Level& level, std::size_t index, const DueEntry& entry) {
    SlotList& list = level.slots[index];
    if (list.tailCount == kChunkEntries) [[unlikely]] {
      appendToNewChunk(level, index, copyOf(entry));
      return;
    }
    storeEntry(chunks_[list.tail].entries[list.tailCount++], entry);
    ++filed_;
  }
  /// append() when the slot's tail chunk is full or it has none.
  void appendToNewChunk(Level& level, std::size_t index, const DueEntry& entry);
  /// Asks for the memory of `chunk` (kNone: nothing).
  void prefetchChunk(std::uint32_t chunk) const;
  /// Gives slot `index` of `level` a new empty tail chunk.
  void addChunk(Level& level, std::size_t index);
  void pushFar(const DueEntry& entry);
  /// Empties slot `index` of `level`, handing each entry to `take` in the order appended.
  template <class Take>
  void drain(Level& level, std::size_t index, Take&& take);
  std::uint32_t takeChunk();
  void freeChunksAfter(std::uint32_t chunk);
  void reheapFar();
  /// Moves now_ on to the next occupied finest slot, or to the pass's limit if that comes
  /// first, bringing down the slots whose time has come; the hand's new entries are in
  /// order when it returns true.
  bool advance();
  /// Moves now_ to `start`, where a slot of `level` begins (kLevels: the far heap's next
  /// span), and brings what is due there down to the finest level and the hand.
  void moveTo(std::uint64_t start, int level);
  void pullFar();

  std::array<Level, kLevels> levels_;
  std::vector<Chunk> chunks_;             // the pool; free chunks are linked from freeChunk_
  std::vector<std::uint32_t> chunkNext_;  // each chunk's next in its list or the free list
  std::uint32_t freeChunk_ = kNone;
  std::vector<DueEntry> far_;  // a heap on due tick: beyond the wheel's span
  // The finest slots up to now_: during a pass, those in [next_, handEnd_), which lie in
  // hand_ or in a run of span_ (spanView_), in order when sorted_; between passes, hand_.
  std::vector<DueEntry> hand_;
  std::vector<DueEntry> late_;  // pushed during the pass for up to now_, in order
  // Level 1's slot of now_ brought down in one go, in order of finest slot (within a finest
  // slot in the order filed); entries before spanCursor_ are taken. Level 0's lists hold
  // what is filed for the span after it came down.
  std::vector<DueEntry, Uninitialised<DueEntry>> span_;
  std::vector<std::uint32_t> spreadStart_;  // spreadSpan()'s counts, kept for their room
  std::size_t spanCursor_ = 0;
  std::uint64_t now_ = 0;  // the last tick taken into the hand; earlier slots are empty
  std::uint64_t limitTick_ = 0;
  double limit_ = 0.0;
  DueEntry* next_ = nullptr;      // the hand's next entry
  DueEntry* handEnd_ = nullptr;   // and its end
  DueEntry* quickEnd_ = nullptr;  // handEnd_, or next_ while popDue() must sort or merge
  bool spanView_ = false;
  std::size_t lateCursor_ = 0;
  std::size_t size_ = 0;
  std::size_t filed_ = 0;  // entries in the levels' slots and the span
  bool sorted_ = true;
  bool inPass_ = false;
};

template <class Take>
void TimingWheel::drain(Level& level, std::size_t index, Take&& take) {
  const SlotList list = std::exchange(level.slots[index], SlotList{});
  level.markEmpty(index);
  for (std::uint32_t chunk = list.head; chunk != kNone;) {
    // By index and by copy: taking an entry may grow the pool.
    const std::uint32_t count = list.countIn(chunk);
    for (std::uint32_t i = 0; i < count; ++i) {
      const DueEntry entry = chunks_[chunk].entries[i];
      take(entry);
    }
    filed_ -= count;
    const std::uint32_t next = chunkNext_[chunk];
    chunkNext_[chunk] = freeChunk_;
    freeChunk_ = chunk;
    chunk = next;
  }
}

template <class Stale>
void TimingWheel::eraseIf(Stale&& stale) {
  std::erase_if(hand_, stale);  // late_ is empty outside a pass
  std::erase_if(far_, stale);
  reheapFar();
  span_.erase(span_.begin(), span_.begin() + static_cast<std::ptrdiff_t>(spanCursor_));
  spanCursor_ = 0;
  std::erase_if(span_, stale);  // keeps the order of finest slot
  size_ = hand_.size() + far_.size() + span_.size();
  for (Level& level : levels_) {
    for (std::size_t index = 0; index < kSlots; ++index) {
      SlotList& list = level.slots[index];
      if (list.head == kNone) continue;
      // Survivors move up to the front of the list, in order; the chunks left over are freed.
      std::uint32_t write = list.head;
      std::uint32_t written = 0;
      for (std::uint32_t read = list.head; read != kNone; read = chunkNext_[read]) {
        for (std::uint32_t i = 0; i < list.countIn(read); ++i) {
          const DueEntry entry = chunks_[read].entries[i];
          if (stale(entry)) continue;
          if (written == kChunkEntries) {
            write = chunkNext_[write];
            written = 0;
          }
          chunks_[write].entries[written++] = entry;
          ++size_;
        }
      }
      freeChunksAfter(write);
      list.tail = write;
      list.tailCount = written;
      if (written == 0) drain(level, index, [](const DueEntry&) {});
    }
  }
  filed_ = size_ - hand_.size() - far_.size();
}

}  // namespace engine
