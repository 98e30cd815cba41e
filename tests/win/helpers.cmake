# The Wine tests' helper, pipehost.exe: runs a door through two anonymous
# pipes, as WWIV 5 on Windows runs a STDIO door.
add_executable(pipehost tests/win/pipehost.cpp)
