# The Wine tests' helper, pipehost.exe: runs a door through two anonymous
# pipes, as WWIV 5 on Windows runs a STDIO door, or on a socket, as it runs a
# DOOR32 door.
add_executable(pipehost tests/win/pipehost.cpp)
target_link_libraries(pipehost PRIVATE ws2_32)
