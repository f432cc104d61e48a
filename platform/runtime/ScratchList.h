#pragma once
// A vector borrowed for the length of one call and handed back empty, so
// work done every frame (event dispatch, tree walks) keeps its capacity
// instead of allocating anew. Borrowing again while a list is out (a
// listener that dispatches inside a dispatch) takes the next list of the
// same pool, so nested calls never share one.

#include <deque>
#include <vector>

namespace platform::rt {

template <class T>
class ScratchList {
 public:
  ScratchList() : _list(take()) {}
  ~ScratchList() {
    _list.clear();  // drops what the items hold now, keeps the capacity
    --pool().depth;
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() { return _list; }
  std::vector<T>* operator->() { return &_list; }

 private:
  struct Pool {
    std::deque<std::vector<T>> lists;  // a deque: lists out on loan never move
    size_t depth = 0;
  };
  static Pool& pool() {
    thread_local Pool p;
    return p;
  }
  static std::vector<T>& take() {
    Pool& p = pool();
    if (p.depth == p.lists.size()) p.lists.emplace_back();
    return p.lists[p.depth++];
  }

  std::vector<T>& _list;
};

}  // namespace platform::rt
