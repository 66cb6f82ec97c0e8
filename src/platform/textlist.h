// The entries of a drop-down list, kept in one buffer: a list of every instance of a big file
// (up to millions of entries) costs two allocations instead of one per entry. An entry is read as
// a view that stays valid until the list is next changed. Every change gives the list a new
// generation, so that a window showing it can tell whether what it shows is still the list.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/heaptuning.h"

namespace quorvel {

class TextList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TextList* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    std::string_view operator[](difference_type k) const { return *(*this + k); }
    const_iterator& operator++() { return ++index_, *this; }
    const_iterator operator++(int) { const_iterator was = *this; return ++index_, was; }
    const_iterator& operator--() { return --index_, *this; }
    const_iterator operator--(int) { const_iterator was = *this; return --index_, was; }
    const_iterator& operator+=(difference_type k) { return index_ += k, *this; }
    const_iterator& operator-=(difference_type k) { return index_ -= k, *this; }
    friend const_iterator operator+(const_iterator it, difference_type k) { return it += k; }
    friend const_iterator operator+(difference_type k, const_iterator it) { return it += k; }
    friend const_iterator operator-(const_iterator it, difference_type k) { return it -= k; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.index_ == b.index_; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.index_ <=> b.index_; }

   private:
    const TextList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  TextList() = default;
  TextList(std::initializer_list<std::string_view> entries) { *this = entries; }
  TextList(const TextList& other)
      : text_(other.text_), spans_(other.spans_), unused_(other.unused_) {}
  TextList(TextList&& other) noexcept
      : text_(std::move(other.text_)), spans_(std::move(other.spans_)), unused_(other.unused_) {
    other.clear();
  }
  TextList& operator=(const TextList& other) {
    if (this != &other) {
      text_ = other.text_;
      spans_ = other.spans_;
      unused_ = other.unused_;
      Changed();
    }
    return *this;
  }
  TextList& operator=(TextList&& other) noexcept {
    if (this != &other) {
      text_ = std::move(other.text_);
      spans_ = std::move(other.spans_);
      unused_ = other.unused_;
      Changed();
      other.clear();
    }
    return *this;
  }
  TextList& operator=(std::initializer_list<std::string_view> entries) {
    clear();
    for (const std::string_view entry : entries) push_back(entry);
    return *this;
  }

  // A number that no other list and no earlier state of this one had: equal generations mean
  // equal entries. Drawn when asked for, so that filling a list costs no counting per entry.
  std::uint64_t Generation() const {
    if (changed_) {
      generation_ = NextGeneration();
      changed_ = false;
    }
    return generation_;
  }

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](std::size_t k) const {
    const Span span = spans_[k];
    return std::string_view(text_.data() + span.offset, span.length);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  void reserve(std::size_t entries) { spans_.reserve(entries); }
  void clear() {
    spans_.clear();
    text_.clear();
    unused_ = 0;
    Changed();
  }
  void push_back(std::string_view entry) { push_back(entry, {}, {}); }
  // Adds the entry made of first, between and second, one after the other.
  void push_back(std::string_view first, std::string_view between, std::string_view second) {
    const std::size_t offset = text_.size();
    const std::size_t length = first.size() + between.size() + second.size();
    if (length > kMaxText || offset > kMaxText - length)
      throw std::length_error("list text too long");
    text_.append(first).append(between).append(second);
    spans_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    Changed();
  }
  // Replaces every entry by count new ones, entry k made of the three texts pieces(k) gives,
  // one after the other: the characters are counted first, so that the buffer is made once.
  template <class Pieces>
  void Fill(std::size_t count, Pieces&& pieces) {
    std::size_t characters = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const auto [first, between, second] = pieces(k);
      characters += first.size() + between.size() + second.size();
    }
    clear();
    ReserveLarge(spans_, count);
    ReserveLarge(text_, characters);
    for (std::size_t k = 0; k < count; ++k) {
      const auto [first, between, second] = pieces(k);
      push_back(first, between, second);
    }
  }
  // Removes entry k. Its characters stay in the buffer until those of removed entries make up
  // half of it; then the buffer is rewritten without them.
  void erase(std::size_t k) {
    unused_ += spans_[k].length;
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(k));
    if (unused_ > 4096 && unused_ * 2 > text_.size()) Compact();
    Changed();
  }

  friend bool operator==(const TextList& a, const TextList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const TextList& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  static constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max();
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };

  static std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }
  void Changed() { changed_ = true; }

  void Compact() {
    std::string kept;
    kept.reserve(text_.size() - unused_);
    for (Span& span : spans_) {
      const auto offset = static_cast<std::uint32_t>(kept.size());
      kept.append(text_, span.offset, span.length);
      span.offset = offset;
    }
    text_ = std::move(kept);
    unused_ = 0;
  }

  std::string text_;
  std::vector<Span> spans_;
  std::size_t unused_ = 0;  // characters of removed entries still in text_
  mutable std::uint64_t generation_ = 0;
  mutable bool changed_ = true;  // generation_ is to be drawn anew
};

}  // namespace quorvel
