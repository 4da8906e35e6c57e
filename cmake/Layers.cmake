# The layers of the house, made real in the build: a library sees its own folder and the folders
# of the libraries it links, nothing else. Each library's include root is a folder of its own,
# ${CMAKE_BINARY_DIR}/include/<target>, holding one link to the library's folder in the source
# tree, so an include reads "platform/dataset/ClientDataSet.h" as it always has; an include of a
# folder above (or beside) one that the library links does not compile.

# qn_include_root(<target> <folder>): the target's headers, under their folder's name, for the
# target itself and for whoever links it PUBLIC (and so on down the chain).
function(qn_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
