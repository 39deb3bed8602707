# Files of a folder as C++ arrays, at build time.
#
# veko_embed_files(TARGET target FOLDER folder NAME symbol): every file of the folder (not its
# subfolders) becomes one entry of `const EmbeddedFile symbol[]` (name, bytes, size) with
# `symbol_count` beside it, compiled into target. The declaration is platform/win32/EmbeddedFile.h.
function(veko_embed_files)
  cmake_parse_arguments(V "" "TARGET;FOLDER;NAME" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${V_FOLDER}/*)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${V_NAME}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${V_FOLDER} -DNAME=${V_NAME} -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/EmbedFilesScript.cmake
    COMMENT "Embedding the files of ${V_FOLDER}")
  target_sources(${V_TARGET} PRIVATE ${out})
endfunction()
