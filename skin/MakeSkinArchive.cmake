# cmake -DSOURCE=<skin folder> -DART=<drawn pictures> -DSTAGE=<work folder> -DZIP=<archive> -P MakeSkinArchive.cmake
# One archive of both folders, names relative to them; a drawn picture never replaces a file of skin/.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(GLOB art_files RELATIVE ${ART} ${ART}/*.png ${ART}/*.jpg)
foreach(f ${art_files})
  file(COPY ${ART}/${f} DESTINATION ${STAGE})
endforeach()
file(GLOB_RECURSE skin_files RELATIVE ${SOURCE} ${SOURCE}/*.xml ${SOURCE}/*.png ${SOURCE}/*.jpg ${SOURCE}/*.gif
     ${SOURCE}/*.bmp ${SOURCE}/*.md)
foreach(f ${skin_files})
  get_filename_component(dir ${f} DIRECTORY)
  file(COPY ${SOURCE}/${f} DESTINATION ${STAGE}/${dir})
endforeach()
file(GLOB_RECURSE staged RELATIVE ${STAGE} ${STAGE}/*)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${staged}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "skin archive ${ZIP} not written")
endif()
