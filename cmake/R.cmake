# Locate R's headers, libR and the standalone math library libRmath. With
# VELQUAD_WITH_R off only libRmath and its header are needed.
if(VELQUAD_WITH_R)
  find_program(R_EXECUTABLE R REQUIRED)
  find_program(RSCRIPT_EXECUTABLE Rscript REQUIRED)
  execute_process(COMMAND ${R_EXECUTABLE} RHOME OUTPUT_VARIABLE R_HOME
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${R_EXECUTABLE} CMD config --cppflags
                  OUTPUT_VARIABLE r_cppflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "^-I" "" R_INCLUDE_DIR "${r_cppflags}")
  find_library(R_LIBRARY R HINTS ${R_HOME}/lib REQUIRED)
endif()
find_library(RMATH_LIBRARY Rmath REQUIRED)
find_path(RMATH_INCLUDE_DIR Rmath.h HINTS ${R_INCLUDE_DIR} REQUIRED)
message(STATUS "R home: ${R_HOME}; libRmath: ${RMATH_LIBRARY}")
