# traps.S - the door's handlers of DOS's two traps, which pl_init sets and
# pl_exit puts back: neither may end the door or wait for a local key.
        .code16
        .text
        .globl  ctrl_c_handler, critical_error_handler

# INT 23h, Ctrl-C or Ctrl-Break: ignored. IRET lets DOS go on with the call
# it was in.
ctrl_c_handler:
        iret

# INT 24h, a critical error (a drive not ready, a read error on a network
# drive): answered Fail (AL=3), so the call returns an error, as for a file
# that is not there, instead of "Abort, Retry, Fail?" waiting for a key on
# the local console.
critical_error_handler:
        movb    $3, %al
        iret
