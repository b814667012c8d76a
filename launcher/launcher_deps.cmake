target_compile_definitions(qorvi_launcher PUBLIC QORVI_VERSION="${PROJECT_VERSION}")
