#pragma once

#include "platform/ole/Com.h"

/// Samples that a host in this process lets a signal part show without copying them: the argument of
/// IQZSignalPart's SetExternalXArray and SetExternalYArray.
///
/// The part asks once and then holds a reference. Until it lets go, the elements must stay where they are and their
/// number must not shrink; their values may change.
struct IQZSampleArray : IUnknown {
    /// `elementType` is VT_R8 or, for Y values only, VT_R4.
    virtual HRESULT STDMETHODCALLTYPE GetSamples(VARTYPE* elementType, LONG* count, const void** data) = 0;
};
__CRT_UUID_DECL(IQZSampleArray, 0x5E0C7D52, 0x3B1A, 0x4F6E, 0x9C, 0x47, 0x81, 0xD2, 0x6A, 0x0B, 0xE3, 0x95)
