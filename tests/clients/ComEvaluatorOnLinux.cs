// SPDX-License-Identifier: MIT
// Drives Mirvane's object through the C# declaration of IExpressionEvaluator
// in examples/csharp/ComEvaluator.cs, under Mono on Linux, where no COM run
// time creates the class: the object comes from the library's class factory,
// and Mono calls its slots through their places in the table. Built with the
// sample and -main:ComEvaluatorOnLinux.
//
//   ComEvaluatorOnLinux.exe EXPRESSION
//
// Prints what each slot gives, then whether the library may be unloaded once
// every reference is released.
using System;
using System.Globalization;
using System.Runtime.InteropServices;

[ComImport, Guid("00000001-0000-0000-C000-000000000046"),
 InterfaceType(ComInterfaceType.InterfaceIsIUnknown)]
interface IClassFactory {
  [PreserveSig] int CreateInstance(IntPtr outer, ref Guid iid, out IntPtr instance);
  [PreserveSig] int LockServer(int lockServer);
}

static class ComEvaluatorOnLinux {
  [DllImport("Mirvane.dll")]
  static extern int DllGetClassObject(ref Guid clsid, ref Guid iid, out IntPtr instance);
  [DllImport("Mirvane.dll")]
  static extern int DllCanUnloadNow();

  // The object behind an interface pointer, whose own reference is handed on.
  static T Take<T>(IntPtr pointer) {
    var value = (T)Marshal.GetObjectForIUnknown(pointer);
    Marshal.Release(pointer);
    return value;
  }

  static int Fail(string call, int hr) {
    Console.Error.WriteLine("{0} failed: 0x{1:X8}", call, hr);
    return 1;
  }

  static string Text(IntPtr text) {
    return Marshal.PtrToStringAnsi(text);
  }

  static int Main(string[] args) {
    Guid clsid = typeof(ExpressionTovrel).GUID;
    Guid factoryIid = typeof(IClassFactory).GUID;
    Guid evaluatorIid = typeof(IExpressionEvaluator).GUID;
    IntPtr pointer;
    int hr = DllGetClassObject(ref clsid, ref factoryIid, out pointer);
    if (hr != 0) return Fail("DllGetClassObject", hr);
    var factory = Take<IClassFactory>(pointer);
    hr = factory.CreateInstance(IntPtr.Zero, ref evaluatorIid, out pointer);
    if (hr != 0) return Fail("CreateInstance", hr);
    var evaluator = Take<IExpressionEvaluator>(pointer);

    evaluator.SetExpression(args[0]);
    evaluator.RemoveWhitespace();
    evaluator.Tokenize();
    evaluator.ConvertToPostfix();
    Console.WriteLine("infix:   {0}", Text(evaluator.GetInfixText()));
    Console.WriteLine("postfix: {0}", Text(evaluator.GetPostfixText()));
    Console.WriteLine("value:   {0}", evaluator.Evaluate().ToString("R", CultureInfo.InvariantCulture));
    evaluator.Reset();
    Console.WriteLine("after Reset, infix: '{0}'", Text(evaluator.GetInfixText()));

    Marshal.ReleaseComObject(evaluator);
    Marshal.ReleaseComObject(factory);
    Console.WriteLine("DllCanUnloadNow: {0}", DllCanUnloadNow());
    return 0;
  }
}
