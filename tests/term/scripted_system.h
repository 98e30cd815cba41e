// scripted_system.h - the system beneath the terminal code that POSIX and
// Windows share (termsys.h), for that code's tests: the caller's line a
// script of bytes that each arrive at a virtual time and a hang-up at one,
// every byte the code sends kept, a virtual clock that waits advance.
#ifndef VOSKLAR_SCRIPTED_SYSTEM_H
#define VOSKLAR_SCRIPTED_SYSTEM_H

#include <cstdint>
#include <string>

namespace sys {

struct HungUp {};   // thrown by sys_hangup
struct Blocked {};  // thrown by a wait for ever for what never comes

void line(bool socket);                           // the line is a socket, or the standard streams
void arrive(int64_t ms, const std::string &raw);  // raw bytes reach the line at ms
void hang_up(int64_t ms);                         // the caller is gone from ms on
std::string sent();                               // every byte written, as on the wire
std::string unread();                             // what the line holds that was not taken
int64_t now();

}  // namespace sys

#endif
