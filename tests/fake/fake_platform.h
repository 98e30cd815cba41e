// fake_platform.h - the platform for unit tests: keys scripted with the
// virtual time each arrives, a virtual clock that delays advance, every output
// byte recorded with its channel and time, scripted interrupt replies. File
// services are the real POSIX ones, on files the tests write.
#ifndef VOSKLAR_FAKE_PLATFORM_H
#define VOSKLAR_FAKE_PLATFORM_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform.h"

namespace fake {

enum Channel { STDOUT, CONSOLE, LOG };  // LOG: the sysop's log, standard error

struct Byte {
    uint8_t c;
    Channel channel;
    uint32_t time;  // virtual milliseconds
};

struct Request {
    uint8_t number;
    pl_regs in;
};

// Thrown by pl_exit, and by pl_getkey when the script has no key left; the
// idle limit throws Exit{PL_HANGUP} from the delay or key wait it ends, with
// the clock at the time it fired.
struct Exit {
    int16_t status;
};
struct NoMoreKeys {};

void reset();  // empty script, time 0, nothing recorded, device output, no idle limit,
              // the standard streams as the line, no socket, the host PL_HOST_STREAMS

// Keys: each byte of codes arrives at virtual time ms (an extended key is
// "\0" followed by its scan code).
void key_at(uint32_t ms, const std::string &codes);
void keys(const std::string &codes);  // arriving at time 0
size_t keys_left();                   // codes not yet read

uint32_t now();
std::string out(Channel channel = STDOUT);  // recorded bytes of one channel
std::string all_out();                      // standard output and console, in order
const std::vector<Byte> &bytes();
uint32_t writes();                          // pl_write calls

// The caller's line the door handed over last (the standard streams at
// start); pl_line takes a socket only when it is the one set here.
struct Line {
    int16_t kind;
    int32_t in, out;
};
Line line();
void set_socket(int32_t handle);  // -1: none
// What pl_host answers (PL_HOST_STREAMS after reset) and the socket it names.
void set_host(int16_t kind, int32_t socket = -1);

void set_device(bool device);
void set_today(pl_date date);  // what pl_today answers; 2026-06-15 after reset
void set_kbflags(uint16_t flags);
void set_cursor_row(int16_t row);
uint8_t con_attr();
int16_t con_cursor();

// Interrupts: a reply function may change the registers; requests are kept.
using Reply = std::function<void(uint8_t number, pl_regs &r)>;
void set_reply(Reply reply);  // default: a plain DOS machine, no multitasker
const std::vector<Request> &requests();

}  // namespace fake

#endif
