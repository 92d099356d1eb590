// The example's room list. The apartments are contiguous index ranges
// (1-5, 6-11, 12-17, 18-22), which the genome's bit layout relies on.
#include "topology/topology_rooms.h"

namespace planwright::topology {

// A room's position here is its number, so the order must agree with the constants that name rooms
// by index: kEntryway is 0, kLivingRooms picks 3, 9, 15 and 20, and kBedroomsOnWalls picks 4, 6,
// 7, 12, 13 and 21. Moving a row breaks these silently. A missing row still compiles and leaves a
// null label at the end.
const std::array<TopologyRoom, kRoomCount> topologyRooms = {{
    {"Entryway", 0, RoomMaker::Hall},       {"1-Kitchen", 1, RoomMaker::Kitchen},
    {"1-Dining", 1, RoomMaker::DiningRoom}, {"1-Living", 1, RoomMaker::LivingRoom},
    {"1-Bedroom1", 1, RoomMaker::Bedroom},  {"1-Bathroom", 1, RoomMaker::Bathroom},
    {"2-Bedroom1", 2, RoomMaker::Bedroom},  {"2-Bedroom2", 2, RoomMaker::Bedroom},
    {"2-Bathroom", 2, RoomMaker::Bathroom}, {"2-Living", 2, RoomMaker::LivingRoom},
    {"2-Dining", 2, RoomMaker::DiningRoom}, {"2-Kitchen", 2, RoomMaker::Kitchen},
    {"3-Bedroom1", 3, RoomMaker::Bedroom},  {"3-Bedroom2", 3, RoomMaker::Bedroom},
    {"3-Bathroom", 3, RoomMaker::Bathroom}, {"3-Living", 3, RoomMaker::LivingRoom},
    {"3-Dining", 3, RoomMaker::DiningRoom}, {"3-Kitchen", 3, RoomMaker::Kitchen},
    {"4-Kitchen", 4, RoomMaker::Kitchen},   {"4-Dining", 4, RoomMaker::DiningRoom},
    {"4-Living", 4, RoomMaker::LivingRoom}, {"4-Bedroom1", 4, RoomMaker::Bedroom},
    {"4-Bathroom", 4, RoomMaker::Bathroom},
}};

}  // namespace planwright::topology
