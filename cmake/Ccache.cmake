# Every preset compiles through ccache when it is installed; a launcher given on the command
# line wins.
find_program(SAWRUN_CCACHE ccache)
if(SAWRUN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${SAWRUN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SAWRUN_CCACHE})
endif()
