// The caller's work array, or a block of the heap where the caller gave
// none: the one form of the routines' optional work arguments. The block
// is released when the WorkArray goes out of scope; the caller's array is
// never freed.
#ifndef VELQUAD_WORK_ARRAY_H
#define VELQUAD_WORK_ARRAY_H

#include <cstddef>
#include <cstdlib>

namespace velquad {

class WorkArray {
 public:
  // caller's array, or count doubles from the heap where it is null (and
  // needed); data() is null when that request failed.
  WorkArray(double* caller, std::size_t count, bool needed = true)
      : data_(caller), needed_(needed) {
    if (data_ == nullptr && needed) {
      data_ = static_cast<double*>(std::malloc(count * sizeof(double)));
      owned_ = data_;
    }
  }
  ~WorkArray() {
    if (owned_ != nullptr) std::free(owned_);
  }
  WorkArray(const WorkArray&) = delete;
  WorkArray& operator=(const WorkArray&) = delete;

  double* data() const { return data_; }
  // A heap request was made and failed.
  bool failed() const { return needed_ && data_ == nullptr; }

 private:
  double* data_;
  bool needed_;
  double* owned_ = nullptr;
};

}  // namespace velquad

#endif
