# The programs folder of an installation, build/programs: every program of the suite and of the
# environment's stand-ins, and the files shipped with them (texts, masks, help, pictures, fonts,
# profile tables). The project set-up takes this folder and copies the shipped files into the
# folders where the programs read them.
set(programs_dir ${CMAKE_BINARY_DIR}/programs)
set(programs_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${programs_dir})
set(programs_deps)
# Programs that neither open a window (SDL, loaded on demand) nor ask the account data base (which a
# static program would have to load at run time) carry the C library as well: no loader at their
# start. Position independent (the default of the distribution's g++), so their addresses stay
# randomised.
set(self_contained_programs stapel brixt32 qxman)
foreach(program ruvo1 ruvo4 ruvoa tovu tovu5 stapel brixt32 qxman tovuein)
  if(TARGET ${program})
    # A position runs a chain of these programs, each a new process: with the C++ run time linked
    # in, a start needs no search and relocation of its symbols (sanitizer builds keep the shared one).
    if(NOT SUITE_SANITIZE AND NOT SUITE_FUZZ)
      if(program IN_LIST self_contained_programs AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_link_options(${program} PRIVATE -static-pie)
      else()
        target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
      endif()
    endif()
    list(APPEND programs_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${program}> ${programs_dir})
    list(APPEND programs_deps ${program})
  endif()
endforeach()
foreach(generated mrverr_file zgra_dat tovu_texts mask_files ruvo1_data)
  if(TARGET ${generated})
    list(APPEND programs_deps ${generated})
  endif()
endforeach()
set(shipped_files
    ${CMAKE_BINARY_DIR}/data/MRVERR.$$$ ${CMAKE_BINARY_DIR}/data/ZGRA.DAT
    ${CMAKE_BINARY_DIR}/data/tovu.sqn ${CMAKE_BINARY_DIR}/data/tovu.rnn
    ${CMAKE_BINARY_DIR}/data/hoqx.msk ${CMAKE_BINARY_DIR}/data/druqx.msk
    ${CMAKE_BINARY_DIR}/data/RUVO1.MSK ${CMAKE_BINARY_DIR}/data/RUVO1.num ${CMAKE_BINARY_DIR}/data/RUVO1.hlp
    ${CMAKE_BINARY_DIR}/data/QELRG.001 ${CMAKE_BINARY_DIR}/data/QELRG.002
    ${CMAKE_BINARY_DIR}/data/QELRG.003 ${CMAKE_BINARY_DIR}/data/QELRG.007
    ${CMAKE_SOURCE_DIR}/data/ausqel.txt ${CMAKE_SOURCE_DIR}/data/vbfehl.msg
    ${CMAKE_SOURCE_DIR}/data/spupro.dat ${CMAKE_SOURCE_DIR}/data/spubez.dat)
foreach(file IN LISTS shipped_files)
  list(APPEND programs_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${programs_dir})
endforeach()
add_custom_target(programs_folder ALL ${programs_copy} VERBATIM)
if(programs_deps)
  add_dependencies(programs_folder ${programs_deps})
endif()
