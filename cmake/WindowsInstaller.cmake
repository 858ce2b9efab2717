# SPDX-License-Identifier: MIT
# The Windows Installer packages of this build's architecture, made by wixl
# and msibuild (Debian's wixl and msitools) with the target msi, in installer/:
#
#   Mirvane-<version>-<arch>.msi           for every user: Program Files of the
#                                          architecture, HKEY_CLASSES_ROOT
#   Mirvane-<version>-<arch>-per-user.msi  for the current user, without
#                                          administrator rights:
#                                          %LOCALAPPDATA%\Programs\Mirvane\<arch>,
#                                          HKEY_CURRENT_USER\Software\Classes
#
# Both come from one template, cmake/installer/Mirvane.wxs.in. Each package
# has an upgrade code of its own, fixed for good: a later version of a package
# replaces the earlier one that is installed. The product code follows from the
# upgrade code and the version, the component codes from the upgrade code.
find_program(MIRVANE_WIXL wixl)
find_program(MIRVANE_MSIBUILD msibuild)
if(NOT MIRVANE_WIXL OR NOT MIRVANE_MSIBUILD OR NOT TARGET tovrel OR NOT TARGET mirvane_automation)
  message(STATUS
    "No installer packages: they need wixl, msibuild, the tovrel tool and MirvaneAutomation.dll")
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(MIRVANE_MSI_ARCH x64)
  set(MIRVANE_MSI_WIN64 yes)
  set(MIRVANE_MSI_TYPE_LIBRARY_SYSTEM win64)
  set(MIRVANE_MSI_PROGRAM_FILES ProgramFiles64Folder)
  set(MIRVANE_MSI_UPGRADE_CODE_perMachine "9E81A46B-F56E-4A62-BBE4-FBBFD359F361")
  set(MIRVANE_MSI_UPGRADE_CODE_perUser "4488ADD1-2786-4E06-AA04-FBF9AAA9A152")
else()
  set(MIRVANE_MSI_ARCH x86)
  set(MIRVANE_MSI_WIN64 no)
  set(MIRVANE_MSI_TYPE_LIBRARY_SYSTEM win32)
  set(MIRVANE_MSI_PROGRAM_FILES ProgramFilesFolder)
  set(MIRVANE_MSI_UPGRADE_CODE_perMachine "C290BDA1-C20A-4B90-862A-89DB4DC88913")
  set(MIRVANE_MSI_UPGRADE_CODE_perUser "E653A072-3818-406E-B32B-351B9A114D7B")
endif()

set(MIRVANE_MSI_FOLDER ${PROJECT_BINARY_DIR}/installer)
# The packages take the files from files/, so that what they hold is what the
# release signed. Each file is copied under a temporary name and renamed when
# it is whole, by a rule of its own: a copy cut short is never taken for one
# that is up to date.
set(MIRVANE_MSI_FILES)
function(mirvane_stage_msi_file name source)
  set(staged ${MIRVANE_MSI_FOLDER}/files/${name})
  add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${staged}.partial
    COMMAND ${CMAKE_COMMAND} -E rename ${staged}.partial ${staged}
    DEPENDS mirvane mirvane_automation tovrel
    COMMENT "${name} for the ${MIRVANE_MSI_ARCH} installer packages"
    VERBATIM)
  set(MIRVANE_MSI_FILES ${MIRVANE_MSI_FILES} ${staged} PARENT_SCOPE)
endfunction()
mirvane_stage_msi_file(Mirvane.dll $<TARGET_FILE:mirvane>)
mirvane_stage_msi_file(Mirvane.manifest $<TARGET_FILE_DIR:mirvane>/Mirvane.manifest)
mirvane_stage_msi_file(MirvaneAutomation.dll $<TARGET_FILE:mirvane_automation>)
mirvane_stage_msi_file(tovrel.exe $<TARGET_FILE:tovrel>)

# The rows of the type library's interfaces, in the template's words.
set(MIRVANE_MSI_INTERFACE_ROWS "")
foreach(interface IN LISTS MIRVANE_AUTOMATION_INTERFACES)
  string(REPLACE "=" ";" interface "${interface}")
  list(GET interface 0 iid)
  list(GET interface 1 name)
  string(APPEND MIRVANE_MSI_INTERFACE_ROWS
    "        <RegistryValue Root=\"@MIRVANE_MSI_ROOT@\" Key=\"$(var.Interfaces)\\${iid}\" Type=\"string\"\n"
    "                       Value=\"${name}\"/>\n"
    "        <RegistryValue Root=\"@MIRVANE_MSI_ROOT@\" Key=\"$(var.Interfaces)\\${iid}\\ProxyStubClsid32\"\n"
    "                       Type=\"string\" Value=\"{00020424-0000-0000-C000-000000000046}\"/>\n"
    "        <RegistryValue Root=\"@MIRVANE_MSI_ROOT@\" Key=\"$(var.Interfaces)\\${iid}\\TypeLib\"\n"
    "                       Type=\"string\" Value=\"@MIRVANE_AUTOMATION_LIBID@\"/>\n"
    "        <RegistryValue Root=\"@MIRVANE_MSI_ROOT@\" Key=\"$(var.Interfaces)\\${iid}\\TypeLib\"\n"
    "                       Name=\"Version\" Type=\"string\" Value=\"1.0\"/>\n")
endforeach()

# wixl leaves the File table's Version empty, which makes Windows Installer
# take the DLL and the program for unversioned files, replaced by dates rather
# than by version; msibuild writes the version of their version resources.
set(MIRVANE_MSI_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)

# SCOPE is perMachine or perUser; the package's file name is put in OUTPUT.
function(mirvane_add_msi scope output)
  set(MIRVANE_MSI_SCOPE ${scope})
  set(MIRVANE_MSI_UPGRADE_CODE ${MIRVANE_MSI_UPGRADE_CODE_${scope}})
  string(UUID MIRVANE_MSI_PRODUCT_CODE NAMESPACE ${MIRVANE_MSI_UPGRADE_CODE}
    NAME "product ${PROJECT_VERSION}" TYPE SHA1 UPPER)
  string(UUID MIRVANE_MSI_LIBRARY_COMPONENT NAMESPACE ${MIRVANE_MSI_UPGRADE_CODE}
    NAME "component Library" TYPE SHA1 UPPER)
  string(UUID MIRVANE_MSI_TOOL_COMPONENT NAMESPACE ${MIRVANE_MSI_UPGRADE_CODE}
    NAME "component Tool" TYPE SHA1 UPPER)
  string(UUID MIRVANE_MSI_AUTOMATION_COMPONENT NAMESPACE ${MIRVANE_MSI_UPGRADE_CODE}
    NAME "component Automation" TYPE SHA1 UPPER)
  set(name Mirvane-${PROJECT_VERSION}-${MIRVANE_MSI_ARCH})
  if(scope STREQUAL perUser)
    string(APPEND name -per-user)
    set(MIRVANE_MSI_PRODUCT_NAME "Mirvane (${MIRVANE_MSI_ARCH}, current user)")
    set(MIRVANE_MSI_ROOT HKCU)
    set(MIRVANE_MSI_CLASSES_KEY "Software\\Classes\\")
  else()
    set(MIRVANE_MSI_PRODUCT_NAME "Mirvane (${MIRVANE_MSI_ARCH})")
    set(MIRVANE_MSI_ROOT HKCR)
    set(MIRVANE_MSI_CLASSES_KEY "")
  endif()
  string(CONFIGURE "${MIRVANE_MSI_INTERFACE_ROWS}" MIRVANE_MSI_INTERFACES @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/installer/Mirvane.wxs.in
    ${MIRVANE_MSI_FOLDER}/${name}.wxs @ONLY)
  # Registration removes a threading model that it finds in the server key, so
  # the package does too: a row of the RemoveRegistry table, which wixl cannot
  # write, imported by msibuild.
  if(scope STREQUAL perUser)
    set(root 1)
  else()
    set(root 0)
  endif()
  set(server_key "${MIRVANE_MSI_CLASSES_KEY}CLSID\\${MIRVANE_CLSID}\\InprocServer32")
  file(CONFIGURE OUTPUT ${MIRVANE_MSI_FOLDER}/${name}/RemoveRegistry.idt CONTENT
    "RemoveRegistry\tRoot\tKey\tName\tComponent_\ns72\ti2\tl255\tL255\ts72\nRemoveRegistry\tRemoveRegistry\nNoThreadingModel\t${root}\t${server_key}\tThreadingModel\tLibrary\n")
  add_custom_command(OUTPUT ${MIRVANE_MSI_FOLDER}/${name}.msi
    COMMAND ${CMAKE_COMMAND} -DWIXL=${MIRVANE_WIXL} -DMSIBUILD=${MIRVANE_MSIBUILD}
      -DARCH=${MIRVANE_MSI_ARCH} -DSOURCE=${name}.wxs -DTABLES=${name}/RemoveRegistry.idt
      "-DQUERY=UPDATE `File` SET `Version` = '${MIRVANE_MSI_FILE_VERSION}' WHERE `File` = 'MirvaneDll' OR `File` = 'MirvaneAutomationDll' OR `File` = 'TovrelExe'"
      -DOUTPUT=${name}.msi -P ${PROJECT_SOURCE_DIR}/cmake/installer/make_package.cmake
    DEPENDS ${MIRVANE_MSI_FOLDER}/${name}.wxs ${MIRVANE_MSI_FOLDER}/${name}/RemoveRegistry.idt
      ${MIRVANE_MSI_FILES} ${PROJECT_SOURCE_DIR}/cmake/installer/make_package.cmake
    WORKING_DIRECTORY ${MIRVANE_MSI_FOLDER}
    COMMENT "Installer package ${name}.msi"
    VERBATIM)
  set(${output} ${MIRVANE_MSI_FOLDER}/${name}.msi PARENT_SCOPE)
endfunction()

mirvane_add_msi(perMachine MIRVANE_MSI_PER_MACHINE)
mirvane_add_msi(perUser MIRVANE_MSI_PER_USER)
add_custom_target(msi DEPENDS ${MIRVANE_MSI_PER_MACHINE} ${MIRVANE_MSI_PER_USER})
