// A room link inside one program: two joined ends, the client's and the
// room's. Bytes sent on one end are cut into frames and checked by the other
// end's reader at once, on the sender's thread, exactly as over TCP.
#pragma once

#include <memory>
#include <utility>

#include "platform/room/roomchannel.h"

// first: the client's end, second: the room's end.
std::pair<std::unique_ptr<RoomChannel>, std::unique_ptr<RoomChannel>> MakeInProcessRoomLink();
