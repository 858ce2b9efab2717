// SPDX-License-Identifier: MIT
// Evaluates an expression with Mirvane's COM class, from C#: prints its infix
// text, its postfix text and its value.
//
//   ComEvaluator.exe [EXPRESSION]
//
// Windows only: the class must be registered (regsvr32), or the program must
// carry an application manifest that names the assembly Mirvane.
using System;
using System.Globalization;
using System.Runtime.InteropServices;

// The slots after IUnknown's, in the order of mirvane.h and mirvane.idl. None
// returns an HRESULT, so each is [PreserveSig]: without it the run time would
// take each slot for one that returns an HRESULT, with the declared result as
// an extra out parameter.
[ComImport, Guid("4F55AEEF-58BF-492F-A906-72DB973A09E7"),
 InterfaceType(ComInterfaceType.InterfaceIsIUnknown)]
interface IExpressionEvaluator {
  [PreserveSig] void Reset();
  [PreserveSig] void SetExpression([MarshalAs(UnmanagedType.LPStr)] string text);
  [PreserveSig] void RemoveWhitespace();
  [PreserveSig] void Tokenize();
  [PreserveSig] void ConvertToPostfix();
  // The texts belong to the object: taken as pointers and copied, never
  // freed by the marshaller, as a string result would be.
  [PreserveSig] IntPtr GetInfixText();
  [PreserveSig] IntPtr GetPostfixText();
  [PreserveSig] double Evaluate();
}

// CLSID_ExpressionTovrel, ProgIDs "Expression.Tovrel" and "Expression.Tovrel.1".
[ComImport, Guid("11CBF7B7-67EE-49C3-9D16-14A96F32CD47")]
class ExpressionTovrel {
}

static class Program {
  // The class has no threading model: COM keeps its objects in the main
  // single-threaded apartment, and only that thread may use them.
  [STAThread]
  static int Main(string[] args) {
    string text = args.Length > 0 ? args[0] : "2*(3+4)";
    IExpressionEvaluator evaluator;
    try {
      evaluator = (IExpressionEvaluator)new ExpressionTovrel();
    } catch (COMException e) {
      Console.Error.WriteLine("CoCreateInstance failed: 0x{0:X8}", e.ErrorCode);
      return 1;
    }
    try {
      evaluator.SetExpression(text);
      Console.WriteLine("infix:   {0}", Marshal.PtrToStringAnsi(evaluator.GetInfixText()));
      Console.WriteLine("postfix: {0}", Marshal.PtrToStringAnsi(evaluator.GetPostfixText()));
      Console.WriteLine("value:   {0}",
                        evaluator.Evaluate().ToString("R", CultureInfo.InvariantCulture));
    } finally {
      Marshal.ReleaseComObject(evaluator);
    }
    return 0;
  }
}
