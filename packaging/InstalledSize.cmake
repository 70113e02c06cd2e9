# Run by cpack once the package is made (CPACK_POST_BUILD_SCRIPTS).
#
# CPack's Installed-Size adds up the sizes the file system gives the staged
# files and folders, and a folder's size is the file system's own (4 KiB on
# ext4, a few dozen bytes on tmpfs), so the same package built on another file
# system differed. Debian's tools define the field by the files themselves
# (dpkg-gencontrol(1)): each regular file and symbolic link counts its size
# rounded up to whole KiB, a file with several hard links once, and anything
# else, a folder included, 1 KiB. The package is remade by dpkg-deb with that
# figure and with every file, time and owner as CPack packed them.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    cmake_path(REPLACE_EXTENSION deb LAST_ONLY .installed-size OUTPUT_VARIABLE tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    # Type, size, identity and link count of the root folder and everything
    # under it but the control files.
    execute_process(COMMAND find . -path ./DEBIAN -prune -o -printf "%y %s %D:%i %n\\n"
                    WORKING_DIRECTORY ${tree}
                    OUTPUT_VARIABLE listing
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" entries "${listing}")
    set(kib 0)
    set(linked_seen "")
    foreach(entry IN LISTS entries)
        if(entry STREQUAL "")
            continue()
        endif()
        string(REPLACE " " ";" fields "${entry}")
        list(GET fields 0 type)
        list(GET fields 1 size)
        list(GET fields 2 identity)
        list(GET fields 3 links)
        if(type STREQUAL "f" OR type STREQUAL "l")
            if(links GREATER 1)
                if(identity IN_LIST linked_seen)
                    continue()
                endif()
                list(APPEND linked_seen ${identity})
            endif()
            math(EXPR kib "${kib} + (${size} + 1023) / 1024")
        else()
            math(EXPR kib "${kib} + 1")
        endif()
    endforeach()

    set(control ${tree}/DEBIAN/control)
    file(READ ${control} fields)
    string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${kib}\n" fields "${fields}")
    file(WRITE ${control} "${fields}")
    # dpkg-deb takes no control folder that others may write, or that its
    # owner may not search; the umask of the build is not to decide that.
    file(CHMOD ${tree}/DEBIAN PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                          WORLD_EXECUTE)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${deb}
                    OUTPUT_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
