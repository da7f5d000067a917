# Read by CPack for each generator. Each Debian package's description starts
# with its own synopsis line; the project's one summary would come first in
# both.
if(CPACK_GENERATOR STREQUAL "DEB")
    unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
