// A stand-in for TensorFlow Lite's C library: every function the module calls, as a stub that is
// never run, but for the one its build leaves out. Built whole and without
// TfLiteInterpreterInvoke, the call at which a real library lacking it would end the process.

extern "C" {

const char* TfLiteVersion() {
    return "2.9.0";
}

#define STUB(name) \
    void name() {}

STUB(TfLiteModelCreate)
STUB(TfLiteModelDelete)
STUB(TfLiteInterpreterOptionsCreate)
STUB(TfLiteInterpreterOptionsDelete)
STUB(TfLiteInterpreterOptionsSetNumThreads)
STUB(TfLiteInterpreterOptionsSetErrorReporter)
STUB(TfLiteInterpreterOptionsAddDelegate)
STUB(TfLiteInterpreterCreate)
STUB(TfLiteInterpreterDelete)
STUB(TfLiteInterpreterAllocateTensors)
#ifndef LACKS_INVOKE
STUB(TfLiteInterpreterInvoke)
#endif
STUB(TfLiteInterpreterGetInputTensorCount)
STUB(TfLiteInterpreterGetInputTensor)
STUB(TfLiteInterpreterGetOutputTensorCount)
STUB(TfLiteInterpreterGetOutputTensor)
STUB(TfLiteTensorName)
STUB(TfLiteTensorType)
STUB(TfLiteTensorNumDims)
STUB(TfLiteTensorDim)
STUB(TfLiteTensorByteSize)
STUB(TfLiteTensorCopyFromBuffer)
STUB(TfLiteTensorCopyToBuffer)

}  // extern "C"
