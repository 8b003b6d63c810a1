# The installed library: libvelquad.so and libvelquad.a from the core's
# objects, the header, a CMake package (velquad::velquad for the shared
# library, velquad::velquad_static for the archive) and velquad.pc; beside
# it, to be linked only by whoever asks for them, the GSL-named special
# functions: libvelquad_gsl.so and libvelquad_gsl.a, velquad_gsl.h,
# velquad::velquad_gsl(_static) and velquad_gsl.pc. None of the libraries
# needs R, only its standalone math library for gamma.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

add_library(velquad_shared SHARED $<TARGET_OBJECTS:velquad_objects>)
add_library(velquad_static STATIC $<TARGET_OBJECTS:velquad_objects>)
add_library(velquad_gsl_shared SHARED $<TARGET_OBJECTS:velquad_gsl_objects>)
add_library(velquad_gsl_static STATIC $<TARGET_OBJECTS:velquad_gsl_objects>)
# The SONAME carries the major version: libvelquad.so.0 while the interface
# stays compatible.
set_target_properties(velquad_shared PROPERTIES
  OUTPUT_NAME velquad EXPORT_NAME velquad
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(velquad_static PROPERTIES OUTPUT_NAME velquad EXPORT_NAME velquad_static)
set_target_properties(velquad_gsl_shared PROPERTIES
  OUTPUT_NAME velquad_gsl EXPORT_NAME velquad_gsl
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(velquad_gsl_static PROPERTIES
  OUTPUT_NAME velquad_gsl EXPORT_NAME velquad_gsl_static)
foreach(lib velquad_shared velquad_static velquad_gsl_shared velquad_gsl_static)
  target_include_directories(${lib} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()
# Every symbol of the shared library resolved at its own link, so that a
# missing libRmath shows here rather than in a user's program.
foreach(lib velquad_shared velquad_gsl_shared)
  target_link_options(${lib} PRIVATE LINKER:--no-undefined)
  target_link_libraries(${lib} PRIVATE ${RMATH_LIBRARY} m)
endforeach()
# The archives' users link libRmath themselves; the installed package finds
# it anew (velquadConfig.cmake), so no path of this machine is exported.
foreach(lib velquad_static velquad_gsl_static)
  target_link_libraries(${lib} INTERFACE $<BUILD_INTERFACE:${RMATH_LIBRARY}> m)
endforeach()

install(FILES include/velquad.h include/velquad_gsl.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS velquad_shared velquad_static velquad_gsl_shared velquad_gsl_static
        EXPORT velquadTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(velquad_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/velquad)
get_filename_component(VELQUAD_RMATH_DIR ${RMATH_LIBRARY} DIRECTORY)
install(EXPORT velquadTargets NAMESPACE velquad:: DESTINATION ${velquad_cmake_dir})
configure_package_config_file(cmake/velquadConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/velquadConfig.cmake INSTALL_DESTINATION ${velquad_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/velquadConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velquadConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/velquadConfigVersion.cmake
        DESTINATION ${velquad_cmake_dir})

# velquad.pc names its directories relative to its own place, so that the
# prefix given to `cmake --install --prefix` (or any later move) holds.
file(RELATIVE_PATH VELQUAD_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VELQUAD_PC_TO_PREFIX "${VELQUAD_PC_TO_PREFIX}")
set(VELQUAD_PC_RMATH -lRmath)
if(NOT VELQUAD_RMATH_DIR IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
  set(VELQUAD_PC_RMATH "-L${VELQUAD_RMATH_DIR} -lRmath")
endif()
foreach(pc velquad velquad_gsl)
  configure_file(cmake/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
