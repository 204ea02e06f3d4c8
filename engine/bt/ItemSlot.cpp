/*
 * Manages the memory and lifetime of the one object in a slot. StorageFor picks where Emplace
 * builds it, Clear destroys it but keeps the memory, and the destructor releases the heap block
 * last.
 */
#include "engine/bt/ItemSlot.h"

#include "engine/core/TypeName.h"

#include <algorithm>

namespace Engine::BT {

ItemSlot::~ItemSlot() {
    Clear();
    if (heap_) ::operator delete(heap_, heapSize_, std::align_val_t(heapAlign_));
}

void ItemSlot::Clear() {
    if (!ops_) return;
    // Forget the object before destroying it, so a destructor that looks at the slot
    // sees it empty.
    const Ops* ops = ops_;
    void* object = object_;
    ops_ = nullptr;
    object_ = nullptr;
    ops->destroy(object);
}

std::string ItemSlot::TypeName() const { return ops_ ? Demangle(*ops_->type) : std::string(); }

void* ItemSlot::StorageFor(std::size_t size, std::size_t align) {
    if (size <= kInlineSize && align <= alignof(std::max_align_t)) return inline_;
    if (heap_ && size <= heapSize_ && align <= heapAlign_) return heap_;
    if (heap_) ::operator delete(heap_, heapSize_, std::align_val_t(heapAlign_));
    // Set to null before allocating, so that if operator new throws, the destructor does not free
    // the old block a second time.
    heap_ = nullptr;
    const std::size_t newAlign = std::max(align, alignof(std::max_align_t));
    heap_ = ::operator new(size, std::align_val_t(newAlign));
    heapSize_ = size;
    heapAlign_ = newAlign;
    return heap_;
}

} // namespace Engine::BT
