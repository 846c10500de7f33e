// The arguments of a call. Method bodies make calls of a few arguments by
// the million, so up to kInline of them live inside the Args and such a call
// allocates nothing; more move to the heap. Used like a std::vector<Arg>.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "tivok9/value.h"

namespace tivok9 {

// An argument of a call: positional when keyword is null, else -keyword=value.
struct Arg {
  Tag keyword = nullptr;
  Value value;
  Arg(Value v) : value(std::move(v)) {}  // NOLINT: positional by default
  Arg(Tag k, Value v) : keyword(k), value(std::move(v)) {}
};

class Args {
 public:
  using value_type = Arg;
  using size_type = size_t;
  using reference = Arg&;
  using const_reference = const Arg&;
  using iterator = Arg*;
  using const_iterator = const Arg*;

  static constexpr size_t kInline = 4;

  Args() noexcept {}
  // A braced list of arguments, each made in place from what the braces
  // name: a value is copied once, or moved, where a std::initializer_list
  // would copy each once more and so move its reference count twice more.
  template <class... Items>
    requires(sizeof...(Items) > 0 && (std::is_constructible_v<Arg, Items &&> && ...))
  Args(Items&&... items) {  // NOLINT: implicit, for braced lists
    reserve(sizeof...(Items));
    (std::construct_at(items_ + size_++, std::forward<Items>(items)), ...);
  }
  Args(const Args& other) { append(other.begin(), other.end()); }
  Args(Args&& other) noexcept { take(other); }
  Args& operator=(const Args& other) {
    if (this != &other) {
      clear();
      append(other.begin(), other.end());
    }
    return *this;
  }
  Args& operator=(Args&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~Args() { release(); }

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_t capacity() const noexcept { return capacity_; }

  Arg* data() noexcept { return items_; }
  const Arg* data() const noexcept { return items_; }
  iterator begin() noexcept { return items_; }
  iterator end() noexcept { return items_ + size_; }
  const_iterator begin() const noexcept { return items_; }
  const_iterator end() const noexcept { return items_ + size_; }
  Arg& operator[](size_t i) noexcept { return items_[i]; }
  const Arg& operator[](size_t i) const noexcept { return items_[i]; }
  Arg& front() noexcept { return items_[0]; }
  const Arg& front() const noexcept { return items_[0]; }
  Arg& back() noexcept { return items_[size_ - 1]; }
  const Arg& back() const noexcept { return items_[size_ - 1]; }

  void reserve(size_t n) {
    if (n > capacity_) move_to_heap(n);
  }
  void push_back(const Arg& arg) { emplace_back(arg); }
  void push_back(Arg&& arg) { emplace_back(std::move(arg)); }
  template <class... Parts>
  Arg& emplace_back(Parts&&... parts) {
    if (size_ == capacity_) {
      // Made before the move, as `parts` may name one of our own arguments.
      Arg made(std::forward<Parts>(parts)...);
      move_to_heap(capacity_ * 2);
      return *std::construct_at(items_ + size_++, std::move(made));
    }
    return *std::construct_at(items_ + size_++, std::forward<Parts>(parts)...);
  }
  void pop_back() noexcept { std::destroy_at(items_ + --size_); }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }

 private:
  bool on_heap() const noexcept { return items_ != inline_items(); }
  Arg* inline_items() noexcept { return reinterpret_cast<Arg*>(inline_); }
  const Arg* inline_items() const noexcept { return reinterpret_cast<const Arg*>(inline_); }

  void append(const Arg* first, const Arg* last) {
    reserve(size_ + static_cast<size_t>(last - first));
    for (; first != last; ++first) std::construct_at(items_ + size_++, *first);
  }

  void move_to_heap(size_t n) {
    Arg* moved = std::allocator<Arg>().allocate(n);
    std::uninitialized_move(begin(), end(), moved);
    size_t count = size_;
    release();
    items_ = moved;
    size_ = count;
    capacity_ = n;
  }

  // Leaves this empty, inline and without its storage.
  void release() noexcept {
    clear();
    if (on_heap()) std::allocator<Arg>().deallocate(items_, capacity_);
    items_ = inline_items();
    capacity_ = kInline;
  }

  // Takes the arguments of `other`, which is left empty; this must be empty.
  void take(Args& other) noexcept {
    if (other.on_heap()) {
      items_ = std::exchange(other.items_, other.inline_items());
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, kInline);
      return;
    }
    std::uninitialized_move(other.begin(), other.end(), items_);
    size_ = other.size_;
    other.clear();
  }

  Arg* items_ = inline_items();
  size_t size_ = 0;
  size_t capacity_ = kInline;
  alignas(Arg) unsigned char inline_[kInline * sizeof(Arg)];
};

}  // namespace tivok9
