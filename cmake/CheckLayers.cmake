# Reads the #include lines of the tree and fails when one runs against the layering; also fails
# on code lines that call what a layer must be handed instead (call rules).
#   cmake -DROOT=<source dir> -P CheckLayers.cmake
# With -DEXPECT_NAMED=ON it checks the checker instead: on a fixture tree, exactly the files
# whose names start with "Violates" must be reported.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source dir> [-DEXPECT_NAMED=ON] -P CheckLayers.cmake")
endif()

# Each rule: a name, the files it covers, the includes they may not name, and optionally the
# files it spares (EXCEPT) and the includes it allows anyway (ALLOW). Paths are relative to the
# root; includes are the text between the quotes or angle brackets.
set(rules "")
function(layer_rule name)
  cmake_parse_arguments(R "" "FILES;FORBID;EXCEPT;ALLOW" "" ${ARGN})
  set(rules ${rules} ${name} PARENT_SCOPE)
  set(rule_${name}_files "${R_FILES}" PARENT_SCOPE)
  set(rule_${name}_forbid "${R_FORBID}" PARENT_SCOPE)
  set(rule_${name}_except "${R_EXCEPT}" PARENT_SCOPE)
  set(rule_${name}_allow "${R_ALLOW}" PARENT_SCOPE)
endfunction()

layer_rule(engine_never_includes_app FILES "^engine/" FORBID "^(app|server|tools)/")
layer_rule(core_includes_nothing_above FILES "^engine/core/" FORBID "^engine/(render|physics|ui|audio|platform|sdl)/")
layer_rule(platform_below_ui_and_audio FILES "^engine/platform/" FORBID "^engine/(ui|audio|sdl)/")
# The owned set of services sits above platform/ and audio/; the layers below reach services
# only through engine/core/Services.h, and only the process entry points, tests and benchmarks
# build a set.
layer_rule(services_above_platform_and_audio FILES "^engine/services/" FORBID "^engine/(render|physics|ui|sdl)/")
layer_rule(services_set_only_in_entry_points FILES "." FORBID "^engine/services/"
  EXCEPT "^(engine/services|app/main|tools|tests|bench)/")
layer_rule(sdl_backend_only_in_entry_points FILES "." FORBID "^engine/sdl/"
  EXCEPT "^(engine/sdl|app/main|tools|tests|bench)/")
layer_rule(sdl_headers_only_in_backend FILES "." FORBID "^SDL" EXCEPT "^(engine/sdl|tests|bench)/")
layer_rule(records_stand_alone FILES "^app/records/" FORBID "^(app|engine|server|tools)/" ALLOW "^app/records/")
layer_rule(bases_stand_alone FILES "^app/base/" FORBID "^app/" ALLOW "^app/base/")
# The root starts the interface through the view the screen manager registers with it.
layer_rule(root_below_shell FILES "^app/core/" FORBID "^app/ui/shell/")
layer_rule(model_below_root_and_net FILES "^app/model/" FORBID "^app/(core/SequinApp\\.h|net/)")
layer_rule(server_shares_only_records FILES "^server/" FORBID "^app/" ALLOW "^app/records/")

# Each call rule: a name, the files it covers, a pattern that no code line of them may hold
# (lines that are comments are not read), and optionally the files it spares (EXCEPT).
set(call_rules "")
function(call_rule name)
  cmake_parse_arguments(R "" "FILES;FORBID;EXCEPT" "" ${ARGN})
  set(call_rules ${call_rules} ${name} PARENT_SCOPE)
  set(call_${name}_files "${R_FILES}" PARENT_SCOPE)
  set(call_${name}_forbid "${R_FORBID}" PARENT_SCOPE)
  set(call_${name}_except "${R_EXCEPT}" PARENT_SCOPE)
endfunction()

# Components reach their services through their world (world().services()); nothing in the
# app looks a process-wide Current() or Instance() up, except where the process starts. The
# statics the Parts name are fields (PriceManager::instance, PopUpPanel::popUpOpened,
# LocalizationManager::instance), not calls.
call_rule(app_fetches_no_globals FILES "^app/" EXCEPT "^app/main/"
  FORBID "(^|[^A-Za-z0-9_])(Set)?(Current|Instance)[ \t]*\\(")

set(globs "")
foreach(dir engine app server tools tests bench fuzz)
  list(APPEND globs "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
endforeach()
file(GLOB_RECURSE sources RELATIVE "${ROOT}" ${globs})

set(violations "")
set(reported_files "")
foreach(source IN LISTS sources)
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" target "${line}")
    foreach(rule IN LISTS rules)
      if(NOT source MATCHES "${rule_${rule}_files}")
        continue()
      endif()
      if(rule_${rule}_except AND source MATCHES "${rule_${rule}_except}")
        continue()
      endif()
      if(NOT target MATCHES "${rule_${rule}_forbid}")
        continue()
      endif()
      if(rule_${rule}_allow AND target MATCHES "${rule_${rule}_allow}")
        continue()
      endif()
      list(APPEND violations "${source}: includes ${target} (${rule})")
      list(APPEND reported_files "${source}")
    endforeach()
  endforeach()
  foreach(rule IN LISTS call_rules)
    if(NOT source MATCHES "${call_${rule}_files}")
      continue()
    endif()
    if(call_${rule}_except AND source MATCHES "${call_${rule}_except}")
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" hits REGEX "${call_${rule}_forbid}")
    foreach(hit IN LISTS hits)
      if(hit MATCHES "^[ \t]*//")
        continue()
      endif()
      string(STRIP "${hit}" hit)
      list(APPEND violations "${source}: calls ${hit} (${rule})")
      list(APPEND reported_files "${source}")
    endforeach()
  endforeach()
endforeach()

if(EXPECT_NAMED)
  set(expected "")
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME)
    if(name MATCHES "^Violates")
      list(APPEND expected "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reported_files)
  list(SORT reported_files)
  list(SORT expected)
  if(NOT reported_files STREQUAL expected OR NOT expected)
    message(FATAL_ERROR "expected exactly these files reported:\n  ${expected}\nreported:\n  ${reported_files}")
  endif()
  list(LENGTH expected count)
  message(STATUS "the layering check reports exactly the ${count} violating fixtures")
  return()
endif()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "against the layering:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "layering holds in ${count} files")
