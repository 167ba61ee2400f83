/*
 * Defines the virtual destructors of the two packet base classes.
 */
#include "record/signal/Packets.h"

CPacketData::~CPacketData() = default;

CPacketPointer::~CPacketPointer() = default;
