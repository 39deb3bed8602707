# Version and deployment values of both programs, written into one generated header.
set(VEKO_VERSION "1.0.0.1" CACHE STRING "Program version, four dot-separated numbers")
set(VEKO_STUDENT_URL "http://127.0.0.1:8860/student" CACHE STRING "Built-in base URL of the student pages")
set(VEKO_TEACHER_URL "http://127.0.0.1:8860/teacher" CACHE STRING "Built-in base URL of the teacher pages")
set(VEKO_UPDATE_URL "http://127.0.0.1:8860" CACHE STRING "Built-in base URL of the back office")
set(VEKO_SEND_STATE_URL "http://127.0.0.1:8860/api/dealLeatureRoomToPC" CACHE STRING "Built-in URL of the state report")
set(VEKO_CLASS_STATE_URL "http://127.0.0.1:8860/api/setClassIng" CACHE STRING "Built-in URL of the class-state report")
set(VEKO_APP_ID "1400000001" CACHE STRING "Built-in cloud application id (10 digits)")

if(NOT VEKO_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VEKO_VERSION must be four dot-separated numbers, got '${VEKO_VERSION}'")
endif()
set(VEKO_VERSION_1 ${CMAKE_MATCH_1})
set(VEKO_VERSION_2 ${CMAKE_MATCH_2})
set(VEKO_VERSION_3 ${CMAKE_MATCH_3})
set(VEKO_VERSION_4 ${CMAKE_MATCH_4})

set(VEKO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${VEKO_GENERATED_DIR}/veko/BuildConfig.h @ONLY)
