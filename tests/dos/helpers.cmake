# The DOSBox tests' helpers, SCROLLON.COM, SCRDUMP.COM and DOSTRAP.COM: tiny
# programs of one section each, assembled and linked at 100h without the
# door's runtime.
foreach(helper scrollon scrdump dostrap)
  string(TOUPPER ${helper} name)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/tests/dos/${helper}.S)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${out}.COM
    COMMAND ${CMAKE_ASM_COMPILER} -m16 -c ${src} -o ${out}.o
    COMMAND ld -m elf_i386 -Ttext=0x100 -e _start -z noexecstack -o ${out}.elf ${out}.o
    COMMAND objcopy -O binary -j .text ${out}.elf ${out}.COM
    DEPENDS ${src} VERBATIM)
  add_custom_target(${helper} ALL DEPENDS ${out}.COM)
endforeach()
