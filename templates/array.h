// A growable array of plain records. Elements are copied byte for byte and
// never constructed or destroyed; the unused part of the block is kept zero.
#pragma once

#include <climits>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/mfc/afxdebug.h"
#include "platform/mfc/afxexception.h"
#include "platform/mfc/object.h"
#include "platform/win/wintypes.h"

template <class TYPE, class ARG_TYPE>
class CArrayTemplate : public CObject {
  static_assert(std::is_trivially_copyable<TYPE>::value, "elements are copied byte for byte");

 public:
  CArrayTemplate() = default;
  // The array owns its block: it is not copied.
  CArrayTemplate(const CArrayTemplate&) = delete;
  CArrayTemplate& operator=(const CArrayTemplate&) = delete;
  ~CArrayTemplate() override { ::operator delete(m_pData); }

  INT GetCount() const {
    ASSERT_VALID(this);
    return m_nElementCount;
  }

  // Appends the element; returns its index.
  INT Add(ARG_TYPE newElement) {
    ASSERT_VALID(this);
    INT nIndex = m_nElementCount;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }

  // Empties the array and keeps the block.
  void RemoveAll() {
    ASSERT_VALID(this);
    if (m_nElementCount > 0) std::memset(static_cast<void*>(m_pData), 0, sizeof(TYPE) * m_nElementCount);
    m_nElementCount = 0;
  }

  // Throws on an index outside 0 to count - 1.
  TYPE& ElementAt(INT nIndex) {
    ASSERT(nIndex >= 0 && nIndex < m_nElementCount);
    if (nIndex < 0 || nIndex >= m_nElementCount) AfxThrowInvalidArgException();
    return m_pData[nIndex];
  }
  const TYPE& ElementAt(INT nIndex) const {
    ASSERT(nIndex >= 0 && nIndex < m_nElementCount);
    if (nIndex < 0 || nIndex >= m_nElementCount) AfxThrowInvalidArgException();
    return m_pData[nIndex];
  }
  TYPE& operator[](INT nIndex) { return ElementAt(nIndex); }
  const TYPE& operator[](INT nIndex) const { return ElementAt(nIndex); }

  // Stores the element at nIndex; an index at or beyond the count grows the
  // array to hold it, the elements in between staying zero.
  void SetAtGrow(INT nIndex, ARG_TYPE newElement) {
    ASSERT_VALID(this);
    ASSERT(nIndex >= 0);
    if (nIndex < 0) AfxThrowInvalidArgException();
    if (nIndex >= m_nElementCount) SetSize(nIndex + 1);
    std::memcpy(static_cast<void*>(&m_pData[nIndex]), &newElement, sizeof(TYPE));
  }

  // Grows or shrinks the count; dropped elements are zeroed.
  void SetSize(INT nNewSize) {
    ASSERT_VALID(this);
    ASSERT(nNewSize >= 0);
    if (nNewSize < 0) AfxThrowInvalidArgException();
    AllocMemory(nNewSize);
    if (nNewSize < m_nElementCount) {
      std::memset(static_cast<void*>(&m_pData[nNewSize]), 0, sizeof(TYPE) * (m_nElementCount - nNewSize));
    }
    m_nElementCount = nNewSize;
  }

  // Makes the block hold at least nNewCount elements, with a growth step on top.
  void AllocMemory(INT nNewCount) {
    ASSERT_VALID(this);
    ASSERT(nNewCount >= 0);
    if (nNewCount <= m_nMaxCount) return;

    INT nGrowCount = m_nGrowCount;
    if (nGrowCount == 0) {
      nGrowCount = m_nElementCount / 8;
      if (nGrowCount < 4) nGrowCount = 4;
      if (nGrowCount > 1024) nGrowCount = 1024;
    }
    if (nNewCount > INT_MAX - nGrowCount) throw std::bad_alloc();
    const INT nNewMaxCount = nNewCount + nGrowCount;

    TYPE* pNewData = static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<size_t>(nNewMaxCount)));
    // The count never exceeds the old capacity, so all of it fits; the bound
    // says so to the compiler as well.
    const INT nKeep = m_nElementCount < nNewMaxCount ? m_nElementCount : nNewMaxCount;
    if (nKeep > 0) std::memcpy(static_cast<void*>(pNewData), m_pData, sizeof(TYPE) * nKeep);
    std::memset(static_cast<void*>(&pNewData[nKeep]), 0, sizeof(TYPE) * static_cast<size_t>(nNewMaxCount - nKeep));
    ::operator delete(m_pData);
    m_pData = pNewData;
    m_nMaxCount = nNewMaxCount;
  }

 protected:
  TYPE* m_pData = nullptr;  // the element block, null until the first growth
  INT m_nMaxCount = 0;      // capacity in elements
  INT m_nGrowCount = 0;     // growth step; 0 is automatic (count / 8, within 4 to 1024)
  INT m_nElementCount = 0;  // elements in use
};
