# Writes content.index into each folder of SILK_CONTENT_DIRS: every file under the folder, one
# '/'-separated relative path a line, sorted. The game lists content from this index where it
# cannot walk folders. Run at install time (and by packaging) after the files are in place.
foreach(dir IN LISTS SILK_CONTENT_DIRS)
    if(NOT IS_DIRECTORY "${dir}")
        message(FATAL_ERROR "no content folder ${dir} to index")
    endif()
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
    list(REMOVE_ITEM files content.index)
    list(SORT files)
    list(JOIN files "\n" text)
    file(WRITE "${dir}/content.index" "${text}\n")
    list(LENGTH files count)
    message(STATUS "Indexed ${count} files: ${dir}/content.index")
endforeach()
